// A serial port as the sale screen's serial-port controls drive it: the port
// number n stands for the device of SITE.INI's COMn (default /dev/ttyS<n-1>).
//
// Open takes the port for this program alone: a port that another user of
// this program or any program that locks it (flock) holds gives an error, as
// does a device that is missing or not a serial port. Output writes all its
// bytes before it returns (within a few seconds, or an error). Input reads
// what has arrived without waiting: all of it when InputLen is 0, else at
// most InputLen bytes.
#pragma once

#include <string>
#include <string_view>

#include "platform/devices/line_settings.h"
#include "platform/devices/status.h"
#include "platform/files/site_settings.h"

namespace devices {

class SerialPort {
 public:
  explicit SerialPort(files::SiteSettings site) : site_(std::move(site)) {}
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  int CommPort() const { return port_; }
  // Fails while the port is open, and for numbers below 1.
  Status SetCommPort(int n);
  // The device the port number stands for.
  std::string DevicePath() const { return site_.ComDevice(port_); }

  const std::string& Settings() const { return settings_text_; }
  // "9600,N,8,1"; takes effect at once on an open port.
  Status SetSettings(std::string_view text);

  int InputLen() const { return input_len_; }
  void SetInputLen(int length) { input_len_ = length < 0 ? 0 : length; }

  bool PortOpen() const { return fd_ >= 0; }
  Status Open();
  // Closing a closed port does nothing; a failed close still leaves it closed.
  Status Close();

  Status Output(std::string_view bytes);
  std::string Input();
  int InBufferCount() const;
  // Throws away what has arrived and not been read.
  void DiscardInput();

 private:
  Status ApplySettings();
  std::string Describe() const;

  files::SiteSettings site_;
  int port_ = 1;
  std::string settings_text_ = "9600,N,8,1";
  LineSettings settings_;
  int input_len_ = 0;
  int fd_ = -1;
};

}  // namespace devices
