// A pseudo-terminal pair for serial-port tests: the program opens the device
// side by its name; the test plays the device on the other side.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>

class PseudoTerminal {
 public:
  PseudoTerminal() {
    if (openpty(&peer_, &device_fd_, nullptr, nullptr, nullptr) != 0) return;
    device_name_ = ttyname(device_fd_);
    termios raw{};
    tcgetattr(peer_, &raw);
    cfmakeraw(&raw);
    tcsetattr(peer_, TCSANOW, &raw);
  }
  ~PseudoTerminal() {
    if (peer_ >= 0) close(peer_);
    if (device_fd_ >= 0) close(device_fd_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& device_name() const { return device_name_; }

  // What the device received: reads until `count` bytes arrived or 2 s passed.
  std::string Receive(std::size_t count) {
    std::string received;
    char buffer[256];
    while (received.size() < count) {
      pollfd waiting{peer_, POLLIN, 0};
      if (poll(&waiting, 1, 2000) <= 0) break;
      const ssize_t n = read(peer_, buffer, sizeof buffer);
      if (n <= 0) break;
      received.append(buffer, static_cast<std::size_t>(n));
    }
    return received;
  }

  // Whether anything more arrives within a short while.
  bool Quiet() {
    pollfd waiting{peer_, POLLIN, 0};
    return poll(&waiting, 1, 100) == 0;
  }

  void Send(const std::string& bytes) {
    if (write(peer_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) device_name_.clear();
    tcdrain(peer_);
  }

 private:
  int peer_ = -1;
  int device_fd_ = -1;  // held open so the device side never hangs up between opens
  std::string device_name_;
};
