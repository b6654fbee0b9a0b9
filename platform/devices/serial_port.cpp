/*
 * Drives one serial device through POSIX calls. Open opens the mapped device nonblocking, requires
 * a terminal, and takes an exclusive flock and TIOCEXCL. It then applies the parsed LineSettings
 * through termios and flushes both queues. Output waits with poll for room, up to a fixed limit
 * for the whole call, while Input reads only what has already arrived. PortOpen means fd_ is not
 * negative, and Close sets it to -1 whatever close returns.
 */
#include "platform/devices/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace devices {
namespace {

constexpr int kOutputTimeLimitMs = 3000;

// Maps the accepted baud rates to termios speed constants; any other rate falls back to B9600.
speed_t SpeedOf(int baud) {
  switch (baud) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B9600;  // 9600, and 14400, which termios lacks
  }
}

tcflag_t DataBitsFlag(int bits) {
  switch (bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
  }
}

void SetLine(termios& tty, const LineSettings& line) {
  // cfmakeraw turns off echo, line editing and character translation, and the flags below then set
  // size, parity and stop bits from cleared bits.
  cfmakeraw(&tty);
  tty.c_cflag |= CLOCAL | CREAD;
  tty.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  tty.c_cflag |= DataBitsFlag(line.data_bits);
  if (line.parity != 'N') tty.c_cflag |= PARENB;
  if (line.parity == 'O' || line.parity == 'M') tty.c_cflag |= PARODD;
  // CMSPAR fixes the parity bit: with PARODD it is always 1 (mark), and without it always 0
  // (space); 'S' therefore sets only PARENB and CMSPAR.
  if (line.parity == 'M' || line.parity == 'S') tty.c_cflag |= CMSPAR;
  if (line.stop_bits == 2) tty.c_cflag |= CSTOPB;
  // With VMIN and VTIME at zero, read returns at once with whatever is buffered, which lets Input
  // stop when nothing more has arrived.
  tty.c_cc[VMIN] = 0;
  tty.c_cc[VTIME] = 0;
  cfsetispeed(&tty, SpeedOf(line.baud));
  cfsetospeed(&tty, SpeedOf(line.baud));
}

std::string Reason() { return std::strerror(errno); }

}  // namespace

SerialPort::~SerialPort() { (void)Close(); }

Status SerialPort::SetCommPort(int n) {
  if (PortOpen()) return Status::Failed("COM" + std::to_string(port_) + " is open: its number cannot change");
  if (n < 1) return Status::Failed("There is no COM port " + std::to_string(n) + ".");
  port_ = n;
  return Status::Ok();
}

Status SerialPort::SetSettings(std::string_view text) {
  const std::optional<LineSettings> parsed = ParseLineSettings(text);
  if (!parsed) return Status::Failed("Invalid serial port settings \"" + std::string(text) + "\".");
  settings_text_ = std::string(text);
  settings_ = *parsed;
  // The new settings are stored even when applying them to an open port fails; on a closed port
  // they take effect at the next Open.
  return PortOpen() ? ApplySettings() : Status::Ok();
}

Status SerialPort::Open() {
  if (PortOpen()) return Status::Failed(Describe() + " is already open.");
  const std::string device = DevicePath();
  if (device.empty()) return Status::Failed(Describe() + " has no device.");
  // O_NONBLOCK keeps open from waiting on the modem lines and makes reads and writes return at
  // once; O_NOCTTY keeps the device from becoming the controlling terminal.
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Status::Failed(Describe() + ": " + Reason());
  std::string problem;
  if (!isatty(fd)) {
    problem = "not a serial port";
  } else if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // EWOULDBLOCK means another descriptor holds the lock; any other error is reported in its own
    // words.
    problem = errno == EWOULDBLOCK ? "in use by another program" : Reason();
  }
  if (!problem.empty()) {
    ::close(fd);
    return Status::Failed(Describe() + ": " + problem);
  }
  ioctl(fd, TIOCEXCL);  // keep later opens by others out while we hold it
  fd_ = fd;
  const Status applied = ApplySettings();
  // Close clears exclusive mode and releases the descriptor and its lock, so a port whose settings
  // cannot be applied is left closed.
  if (!applied) {
    (void)Close();
    return applied;
  }
  // Bytes left over from before this open are dropped, so Input starts empty.
  tcflush(fd_, TCIOFLUSH);
  return Status::Ok();
}

Status SerialPort::Close() {
  if (!PortOpen()) return Status::Ok();
  ioctl(fd_, TIOCNXCL);
  const int result = ::close(fd_);
  fd_ = -1;
  if (result != 0) return Status::Failed(Describe() + ": " + Reason());
  return Status::Ok();
}

Status SerialPort::Output(std::string_view bytes) {
  if (!PortOpen()) return Status::Failed(Describe() + " is not open.");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kOutputTimeLimitMs);
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      // A partial write is normal on a nonblocking descriptor, and the rest is written on the next
      // pass.
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    // Only EAGAIN, or a write of zero bytes, leads to waiting for POLLOUT; any other error ends
    // the call.
    if (written < 0 && errno != EAGAIN) return Status::Failed(Describe() + ": " + Reason());
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd waiting{fd_, POLLOUT, 0};
    if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) <= 0) {
      return Status::Failed(Describe() + ": the device takes no more output");
    }
  }
  return Status::Ok();
}

std::string SerialPort::Input() {
  std::string received;
  if (!PortOpen()) return received;
  char buffer[512];
  while (input_len_ == 0 || received.size() < static_cast<std::size_t>(input_len_)) {
    std::size_t wanted = sizeof buffer;
    // With InputLen 10 and 7 bytes already received, at most 3 more are asked for, so the result
    // never exceeds InputLen.
    if (input_len_ > 0) wanted = std::min(wanted, static_cast<std::size_t>(input_len_) - received.size());
    const ssize_t count = ::read(fd_, buffer, wanted);
    if (count < 0 && errno == EINTR) continue;
    // A read of zero, meaning nothing is buffered, or an error such as EAGAIN ends the loop with
    // what has arrived so far.
    if (count <= 0) break;
    received.append(buffer, static_cast<std::size_t>(count));
  }
  return received;
}

int SerialPort::InBufferCount() const {
  int count = 0;
  if (!PortOpen() || ioctl(fd_, FIONREAD, &count) != 0) return 0;
  return count;
}

void SerialPort::DiscardInput() {
  if (PortOpen()) tcflush(fd_, TCIFLUSH);
}

Status SerialPort::ApplySettings() {
  termios tty{};
  if (tcgetattr(fd_, &tty) != 0) return Status::Failed(Describe() + ": " + Reason());
  SetLine(tty, settings_);
  if (tcsetattr(fd_, TCSANOW, &tty) != 0) return Status::Failed(Describe() + ": " + Reason());
  return Status::Ok();
}

std::string SerialPort::Describe() const {
  // With the default mapping, port 2 reads "COM2 (/dev/ttyS1)".
  return "COM" + std::to_string(port_) + " (" + DevicePath() + ")";
}

}  // namespace devices
