// A CUPS raw queue and the printer behind it, for tests that print through
// the real scheduler: the queue points at socket://127.0.0.1:PORT, where the
// test listens as the printer would.
#pragma once

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

namespace print::cups_test {

constexpr int kWaitMs = 20000;

// A printer on a TCP port: accepts one connection and reads it to the end.
class SocketPrinter {
 public:
  SocketPrinter() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 1) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
  }
  ~SocketPrinter() {
    if (listener_ >= 0) close(listener_);
  }

  int port() const { return port_; }

  // The bytes of one job, or nothing when none arrives in time.
  std::optional<std::string> ReceiveJob() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    if (!WaitReadable(listener_, deadline)) return std::nullopt;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return std::nullopt;
    std::string received;
    char buffer[4096];
    bool ended = false;
    while (!ended && WaitReadable(connection, deadline)) {
      const ssize_t count = read(connection, buffer, sizeof buffer);
      if (count <= 0) ended = true;
      else received.append(buffer, static_cast<std::size_t>(count));
    }
    close(connection);
    if (!ended) return std::nullopt;
    return received;
  }

 private:
  static bool WaitReadable(int fd, std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd waiting{fd, POLLIN, 0};
    return poll(&waiting, 1, static_cast<int>(left.count())) == 1;
  }

  int listener_ = -1;
  int port_ = 0;
};

// A queue added through the CUPS administration requests and removed again
// when the test is done with it.
class TestQueue {
 public:
  TestQueue(const TestQueue&) = delete;
  TestQueue& operator=(const TestQueue&) = delete;
  ~TestQueue() {
    if (!added_) return;
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, NewRequest(IPP_OP_CUPS_DELETE_PRINTER), "/admin/"));
  }

  bool added() const { return added_; }
  const std::string& error() const { return error_; }

 protected:
  explicit TestQueue(std::string name) : name_(std::move(name)) {}

  // An add request for a device nobody else prints to, accepting jobs.
  ipp_t* AddRequest(const std::string& device) const {
    ipp_t* request = NewRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER);
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, device.c_str());
    ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    return request;
  }
  void TakeAnswer(ipp_t* answer) {
    ippDelete(answer);
    added_ = cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
    error_ = cupsLastErrorString();
  }

 private:
  ipp_t* NewRequest(ipp_op_t operation) const {
    ipp_t* request = ippNewRequest(operation);
    const std::string uri = "ipp://localhost/printers/" + name_;
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    return request;
  }

  std::string name_;
  bool added_ = false;
  std::string error_;
};

// A raw queue whose device is the given port on this machine.
class RawQueue : public TestQueue {
 public:
  RawQueue(std::string name, int port) : TestQueue(std::move(name)) {
    ipp_t* request = AddRequest("socket://127.0.0.1:" + std::to_string(port));
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_NAME, "ppd-name", nullptr, "raw");
    TakeAnswer(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
  }
};

// A queue described by a PPD file (its papers and their printable areas)
// whose device is a socket nobody prints to.
class PpdQueue : public TestQueue {
 public:
  PpdQueue(std::string name, const std::string& ppd_file) : TestQueue(std::move(name)) {
    ipp_t* request = AddRequest("socket://127.0.0.1:9");
    TakeAnswer(cupsDoFileRequest(CUPS_HTTP_DEFAULT, request, "/admin/", ppd_file.c_str()));
  }
};

inline bool SchedulerAnswers() {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              3000, nullptr);
  if (http == nullptr) return false;
  httpClose(http);
  return true;
}

}  // namespace print::cups_test
