#pragma once
// Times a piece of work several times and keeps the median, which one slow
// run (a page cache flush, a scheduler hiccup) does not move.

#include <algorithm>
#include <chrono>
#include <vector>

namespace lumo::bench {

using Seconds = std::chrono::duration<double>;

inline double medianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const auto middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Work>
double secondsFor(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return Seconds(std::chrono::steady_clock::now() - start).count();
}

}  // namespace lumo::bench
