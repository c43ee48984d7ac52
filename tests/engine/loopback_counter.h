#pragma once
// A listener on 127.0.0.1 that only counts: every TCP connection (with its
// first line, when one comes) and every UDP datagram on the same port.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lumo::engine {

class LoopbackCounter {
 public:
  LoopbackCounter();
  ~LoopbackCounter();
  LoopbackCounter(const LoopbackCounter&) = delete;
  LoopbackCounter& operator=(const LoopbackCounter&) = delete;

  int port() const { return port_; }
  // What reached the port so far: "tcp: GET /img-http HTTP/1.1", "udp: 20 bytes"...
  std::vector<std::string> arrivals() const;

 private:
  void serve();

  int tcp_ = -1;
  int udp_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> arrivals_;
  std::thread thread_;
};

}  // namespace lumo::engine
