// SaveFile::save against the bare durable write of the same bytes, and the
// JSON check against memcpy of the same bytes. Usage: bench_save SCRATCH_DIR
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bridge/save_file.h"
#include "median_timer.h"
#include "store_text.h"

namespace {

using lumo::bench::medianOf;
using lumo::bench::secondsFor;

// The floor: what any durable replace must do, and nothing more.
void writeFsyncRename(const std::filesystem::path& file, const std::string& bytes) {
  // Beside the target, so that the rename stays within one file system: "save.json" is first
  // written as "save.json.floor".
  const std::string temporary = file.string() + ".floor";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // A short write counts as a failure too. The fsync comes before the rename so that the final
  // name cannot reach the disk ahead of the contents.
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0) {
    std::perror("floor write");
    std::exit(1);
  }
  ::close(fd);
  if (::rename(temporary.c_str(), file.c_str()) != 0) std::exit(1);
  // The rename is a change to the folder, so the folder needs an fsync of its own before the new
  // name is durable.
  const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(folder);
  ::close(folder);
}

// Runs `work` enough times to fill about a fifth of a second; seconds per run.
template <typename Work>
double secondsPerRun(Work&& work) {
  // Doubles the batch until one takes over 0.2 s, and divides only that last batch by its runs.
  // Work of 1 ms stops at 256 runs: 128 take 0.128 s, 256 take 0.256 s.
  std::size_t runs = 1;
  for (;;) {
    const double took = secondsFor([&] {
      for (std::size_t i = 0; i < runs; ++i) work();
    });
    if (took > 0.2) return took / static_cast<double>(runs);
    runs *= 2;
  }
}

std::string readBack(const std::filesystem::path& file) {
  std::string text(std::filesystem::file_size(file), '\0');
  std::FILE* in = std::fopen(file.c_str(), "rb");
  const auto got = std::fread(text.data(), 1, text.size(), in);
  std::fclose(in);
  // Cut to what was actually read, so that a short read shows as a difference from the expected
  // text.
  text.resize(got);
  return text;
}

void saveAgainstFloor(const std::filesystem::path& scratch, const char* label, std::size_t size, int repeats) {
  const std::string text = lumo::bench::storeTextOfSize(size);
  const auto floorFile = scratch / "floor" / "save.json";
  const auto saveFile = lumo::bridge::SaveFile::url(scratch / "shell");
  std::filesystem::create_directories(floorFile.parent_path());
  std::vector<double> floor, save;
  // Interleaved, each side first in turn, so that drift in the disk's speed
  // and the journal left by the run before fall on both sides alike.
  const auto timeFloor = [&] { floor.push_back(secondsFor([&] { writeFsyncRename(floorFile, text); })); };
  const auto timeSave = [&] { save.push_back(secondsFor([&] { lumo::bridge::SaveFile::save(saveFile, text); })); };
  for (int i = 0; i < repeats; ++i) {
    // Even rounds time the save first, odd rounds the floor: of 61 rounds, the save leads 31 and
    // the floor 30.
    if (i % 2) {
      timeFloor();
      timeSave();
    } else {
      timeSave();
      timeFloor();
    }
  }
  // Printed beside the save's time for comparison; it is not subtracted from it and does not enter
  // the ratio.
  const double checkSeconds = secondsPerRun([&] { lumo::bridge::SaveFile::passesJsonCheck(text); });
  // Checks what the last round left on disk, so that no figures are printed for a save that wrote
  // something else.
  if (readBack(saveFile) != text) {
    std::fprintf(stderr, "SaveFile::save did not write the %s text\n", label);
    std::exit(1);
  }
  const double floorMedian = medianOf(floor), saveMedian = medianOf(save);
  // With a floor of 2.0 ms, a save of 2.3 ms prints 1.15x and meets the aim, while 2.5 ms prints
  // 1.25x and misses it.
  std::printf("save %-7s %9zu B  floor %8.3f ms  save %8.3f ms (JSON check %6.3f ms)  ratio %5.2fx  aim <= 1.20x: %s\n",
              label, text.size(), floorMedian * 1e3, saveMedian * 1e3, checkSeconds * 1e3, saveMedian / floorMedian,
              saveMedian <= 1.2 * floorMedian ? "met" : "MISSED");
}

void jsonCheckAgainstMemcpy(const char* label, std::size_t size) {
  const std::string text = lumo::bench::storeTextOfSize(size);
  std::vector<char> copy(text.size());
  std::vector<double> check, memcpyFloor;
  bool accepted = true;
  for (int i = 0; i < 5; ++i) {
    memcpyFloor.push_back(secondsPerRun([&] {
      std::memcpy(copy.data(), text.data(), text.size());
      // Tells the compiler that the copied bytes may be read, so it cannot drop the memcpy as
      // having no effect.
      asm volatile("" : : "r"(copy.data()) : "memory");
    }));
    // The check stands left of the && so that it still runs after a refusal; the other way round,
    // later runs would time nothing.
    check.push_back(secondsPerRun([&] { accepted = lumo::bridge::SaveFile::passesJsonCheck(text) && accepted; }));
  }
  if (!accepted) {
    std::fprintf(stderr, "the JSON check refused the %s store text\n", label);
    std::exit(1);
  }
  const double gib = static_cast<double>(text.size()) / (1 << 30);
  const double checkMedian = medianOf(check), memcpyMedian = medianOf(memcpyFloor);
  // Speeds are size over time, but the ratio is time over time: a check of 2 ms against a memcpy
  // of 0.1 ms prints 20.0x slower.
  std::printf("json check %-7s memcpy %7.2f GiB/s  check %6.2f GiB/s  ratio %6.1fx slower\n", label, gib / memcpyMedian,
              gib / checkMedian, checkMedian / memcpyMedian);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SCRATCH_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path scratch = argv[1];
  // Sizes are in binary units, so "100 KB" asks for 102400 bytes. The largest text gets fewer
  // rounds, as each one writes it twice.
  saveAgainstFloor(scratch, "1 KB", 1 << 10, 61);
  saveAgainstFloor(scratch, "100 KB", 100 << 10, 61);
  saveAgainstFloor(scratch, "5 MB", 5 << 20, 31);
  jsonCheckAgainstMemcpy("1 KB", 1 << 10);
  jsonCheckAgainstMemcpy("100 KB", 100 << 10);
  jsonCheckAgainstMemcpy("5 MB", 5 << 20);
  return 0;
}
