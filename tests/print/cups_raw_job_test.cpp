// A raw job through the real CUPS server, as a till sends its drawer kick: a
// raw queue pointing at a socket printer, which this test plays on 127.0.0.1.
#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/print/cups_printers.h"
#include "platform/print/cups_spooler.h"
#include "platform/print/raw_print_job.h"

namespace print {
namespace {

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

// Adds and removes a raw queue through the CUPS administration requests.
class RawQueue {
 public:
  RawQueue(std::string name, int port) : name_(std::move(name)) {
    ipp_t* request = NewRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER);
    const std::string device = "socket://127.0.0.1:" + std::to_string(port);
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, device.c_str());
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_NAME, "ppd-name", nullptr, "raw");
    ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
    added_ = cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
    error_ = cupsLastErrorString();
  }
  ~RawQueue() {
    if (!added_) return;
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, NewRequest(IPP_OP_CUPS_DELETE_PRINTER), "/admin/"));
  }

  bool added() const { return added_; }
  const std::string& error() const { return error_; }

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

bool SchedulerAnswers() {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              3000, nullptr);
  if (http == nullptr) return false;
  httpClose(http);
  return true;
}

TEST(CupsRawJob, DrawerKickArrivesByteForByteThroughARawQueue) {
  if (!SchedulerAnswers()) GTEST_SKIP() << "no CUPS scheduler answers (scripts/start-cups.sh starts one as root)";
  SocketPrinter printer;
  ASSERT_NE(printer.port(), 0);
  const std::string queue_name = "orvex_test_" + std::to_string(getpid());
  RawQueue queue(queue_name, printer.port());
  if (!queue.added() && geteuid() != 0) GTEST_SKIP() << "adding a queue needs root: " << queue.error();
  ASSERT_TRUE(queue.added()) << "CUPS refused to add a raw queue: " << queue.error();

  CupsPrinterDirectory directory({PrinterAlias{"EPSON TM-T20 Receipt", queue_name}});
  CupsSpooler spooler(directory);
  const std::string kick("\x1B\x70\x00\x19\xFA", 5);
  const RawJobResult result = RawPrintJob(spooler, "EPSON TM-T20 Receipt", "DRAWERKICK", kick);
  ASSERT_TRUE(result.printed()) << result.error;

  const std::optional<std::string> received = printer.ReceiveJob();
  ASSERT_TRUE(received.has_value()) << "no job reached the printer in time";
  EXPECT_EQ(*received, kick);
}

TEST(CupsRawJob, EmptyDocumentIsSuccessWithoutAJob) {
  if (!SchedulerAnswers()) GTEST_SKIP() << "no CUPS scheduler answers (scripts/start-cups.sh starts one as root)";
  SocketPrinter printer;
  ASSERT_NE(printer.port(), 0);
  const std::string queue_name = "orvex_test_empty_" + std::to_string(getpid());
  RawQueue queue(queue_name, printer.port());
  if (!queue.added() && geteuid() != 0) GTEST_SKIP() << "adding a queue needs root: " << queue.error();
  ASSERT_TRUE(queue.added()) << "CUPS refused to add a raw queue: " << queue.error();

  CupsPrinterDirectory directory;
  CupsSpooler spooler(directory);
  const RawJobResult result = RawPrintJob(spooler, queue_name, "DRAWERKICK", std::vector<std::string>{});
  EXPECT_TRUE(result.printed()) << result.error;
}

TEST(CupsRawJob, UnknownQueueIsNotOpened) {
  if (!SchedulerAnswers()) GTEST_SKIP() << "no CUPS scheduler answers (scripts/start-cups.sh starts one as root)";
  CupsPrinterDirectory directory;
  CupsSpooler spooler(directory);
  const RawJobResult result = RawPrintJob(spooler, "no_such_queue_here", "DRAWERKICK", "x");
  EXPECT_FALSE(result.printer_opened());
}

}  // namespace
}  // namespace print
