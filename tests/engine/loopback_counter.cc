/*
 * Binds a TCP and a UDP socket to one loopback port and records, from a background thread, what
 * arrives at either. The constructor opens both sockets before it starts the thread; serve() then
 * adds a line per arrival under the mutex, and arrivals() returns a copy under the same mutex. TCP
 * clients are handled one after another, so a silent one holds up the rest for up to half a
 * second.
 */
#include "loopback_counter.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

namespace lumo::engine {
namespace {

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  return address;
}

// The first line the client sends, if it sends one within a moment (a TLS
// hello is binary: its first bytes show as they are).
std::string firstLine(int connection) {
  pollfd ready{connection, POLLIN, 0};
  if (::poll(&ready, 1, 500) <= 0) return "(nothing sent)";
  std::array<char, 256> buffer{};
  const ssize_t got = ::recv(connection, buffer.data(), buffer.size(), 0);
  if (got <= 0) return "(nothing sent)";
  std::string line(buffer.data(), static_cast<std::size_t>(got));
  // With no line break in the buffer, find_first_of gives npos and all that came is kept; "GET /a
  // HTTP/1.1\r\nHost: b" is cut to "GET /a HTTP/1.1".
  return line.substr(0, line.find_first_of("\r\n"));
}

}  // namespace

LoopbackCounter::LoopbackCounter() {
  tcp_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  auto address = loopback(0);
  socklen_t length = sizeof address;
  if (tcp_ < 0 || ::bind(tcp_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(tcp_, 64) != 0 ||
      ::getsockname(tcp_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("no loopback listener");
  }
  // Port 0 let the kernel pick a free port, and getsockname wrote it back into address. Binding
  // the UDP socket to that same address gives both protocols one number.
  port_ = ntohs(address.sin_port);
  udp_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (udp_ < 0 || ::bind(udp_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("no loopback datagram socket");
  }
  thread_ = std::thread([this] { serve(); });
}

LoopbackCounter::~LoopbackCounter() {
  // serve() sees the flag at its next pass, within one 50 ms poll if idle. The join must come
  // before the closes, as the thread still uses both descriptors until then.
  stop_ = true;
  thread_.join();
  ::close(udp_);
  ::close(tcp_);
}

std::vector<std::string> LoopbackCounter::arrivals() const {
  const std::lock_guard lock(mutex_);
  return arrivals_;
}

void LoopbackCounter::serve() {
  static constexpr char kEmptyAnswer[] = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
  while (!stop_) {
    std::array<pollfd, 2> sockets{{{tcp_, POLLIN, 0}, {udp_, POLLIN, 0}}};
    if (::poll(sockets.data(), sockets.size(), 50) <= 0) continue;
    if (sockets[0].revents & POLLIN) {
      const int connection = ::accept4(tcp_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      const std::string line = "tcp: " + firstLine(connection);
      ::send(connection, kEmptyAnswer, sizeof kEmptyAnswer - 1, MSG_NOSIGNAL);
      ::close(connection);
      // Taken only after the slow socket work, so that arrivals() need not wait out a client's
      // silence.
      const std::lock_guard lock(mutex_);
      arrivals_.push_back(line);
    }
    if (sockets[1].revents & POLLIN) {
      std::array<char, 2048> datagram{};
      const ssize_t got = ::recv(udp_, datagram.data(), datagram.size(), 0);
      const std::lock_guard lock(mutex_);
      arrivals_.push_back("udp: " + std::to_string(got) + " bytes");
    }
  }
}

}  // namespace lumo::engine
