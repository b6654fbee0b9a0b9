/*
 * Tests SerialPort against a pseudo-terminal whose device side the site settings give as COM3,
 * while COM5 points at /dev/null and COM6 at a path that does not exist. A port is given its
 * number and line settings and is then opened. Output written to it is read back by the test on
 * the terminal's other side. Input the test sends is polled for with InBufferCount before Input
 * reads it. Open reports failure as a Status whose error names the cause. A port held open refuses
 * a second open of the same device until it is closed. ParseLineSettings is checked on its own
 * against good and malformed settings texts.
 */
#include "platform/devices/serial_port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "pseudo_terminal.h"

namespace devices {
namespace {

class SerialPortTest : public ::testing::Test {
 protected:
  // A failed openpty leaves the device name empty; every test of the fixture needs the terminal,
  // so each stops here.
  void SetUp() override { ASSERT_FALSE(terminal.device_name().empty()) << "no pseudo-terminal"; }

  files::SiteSettings Site() const {
    return files::SiteSettings::FromText("COM3=" + terminal.device_name() + "\nCOM5=/dev/null\nCOM6=/nonexistent/ttyS9\n");
  }

  void WaitForInput(SerialPort& port, int count) {
    // Polls up to 200 times at 5 ms, about one second, for count bytes; on timeout it returns
    // quietly and leaves the failure to the following expectation.
    for (int i = 0; i < 200 && port.InBufferCount() < count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  PseudoTerminal terminal;
};

TEST_F(SerialPortTest, PortNumberStandsForTheSiteDevice) {
  SerialPort port(Site());
  ASSERT_TRUE(port.SetCommPort(3));
  EXPECT_EQ(port.DevicePath(), terminal.device_name());
  ASSERT_TRUE(port.SetCommPort(2));
  // COM2 is not in the site text, so the port maps to /dev/ttyS1.
  EXPECT_EQ(port.DevicePath(), "/dev/ttyS1") << "the default device";
  // Port 0 is refused, and the number set before it stays.
  EXPECT_FALSE(port.SetCommPort(0));
  EXPECT_EQ(port.CommPort(), 2);
}

TEST_F(SerialPortTest, OutputReachesTheDeviceByteForByte) {
  SerialPort port(Site());
  ASSERT_TRUE(port.SetCommPort(3));
  ASSERT_TRUE(port.SetSettings("9600,N,8,1"));
  ASSERT_TRUE(port.Open());
  EXPECT_TRUE(port.PortOpen());
  // The length is given explicitly so that the NUL survives; a NUL and 0xFF beside CR and LF would
  // show any translation or truncation on the line.
  const std::string bytes("\x1F\x02\x0C\x0A" "COKE\n\r\x00\xFF", 12);
  ASSERT_TRUE(port.Output(bytes));
  EXPECT_EQ(terminal.Receive(bytes.size()), bytes);
  ASSERT_TRUE(port.Close());
  EXPECT_FALSE(port.PortOpen());
  EXPECT_FALSE(port.Output("x")) << "a closed port takes no output";
}

TEST_F(SerialPortTest, InputReadsWhatArrivedUpToInputLen) {
  SerialPort port(Site());
  ASSERT_TRUE(port.SetCommPort(3));
  ASSERT_TRUE(port.Open());
  terminal.Send("ST,GS,  1.250kg\r\n");
  WaitForInput(port, 17);
  EXPECT_EQ(port.InBufferCount(), 17);
  // With InputLen 3, only the first three of the 17 waiting bytes are taken; 0 then takes the
  // remaining 14.
  port.SetInputLen(3);
  EXPECT_EQ(port.Input(), "ST,");
  port.SetInputLen(0);
  EXPECT_EQ(port.Input(), "GS,  1.250kg\r\n");
  EXPECT_EQ(port.Input(), "") << "nothing waiting: no wait either";

  terminal.Send("stale");
  WaitForInput(port, 5);
  port.DiscardInput();
  EXPECT_EQ(port.InBufferCount(), 0);
  EXPECT_EQ(port.Input(), "");
}

TEST_F(SerialPortTest, OpenFailuresAreErrorsTheCallerSees) {
  SerialPort missing(Site());
  ASSERT_TRUE(missing.SetCommPort(6));
  const Status no_device = missing.Open();
  EXPECT_FALSE(no_device);
  // The error names the port as COM6.
  EXPECT_NE(no_device.error().find("COM6"), std::string::npos);
  EXPECT_FALSE(missing.PortOpen());

  SerialPort not_serial(Site());
  ASSERT_TRUE(not_serial.SetCommPort(5));
  EXPECT_FALSE(not_serial.Open());
  EXPECT_FALSE(not_serial.PortOpen());
}

TEST_F(SerialPortTest, PortHeldByAnotherIsRefusedUntilItIsClosed) {
  SerialPort holder(Site());
  ASSERT_TRUE(holder.SetCommPort(3));
  ASSERT_TRUE(holder.Open());
  SerialPort second(Site());
  ASSERT_TRUE(second.SetCommPort(3));
  const Status refused = second.Open();
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.error().find("in use"), std::string::npos);
  EXPECT_FALSE(holder.SetCommPort(4)) << "the number of an open port stays";
  EXPECT_FALSE(holder.Open()) << "already open";
  ASSERT_TRUE(holder.Close());
  EXPECT_TRUE(second.Open());
}

TEST(LineSettings, ParsesTheSettingsText) {
  const auto settings = ParseLineSettings("9600,N,8,1");
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ(settings->baud, 9600);
  EXPECT_EQ(settings->parity, 'N');
  EXPECT_EQ(settings->data_bits, 8);
  EXPECT_EQ(settings->stop_bits, 1);
  // Spaces around a field are allowed, and the parity letter is taken in either case.
  const auto other = ParseLineSettings("2400, e ,7,2");
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ(other->parity, 'E');
  EXPECT_EQ(other->stop_bits, 2);
  // Each bad text breaks one rule: a missing or extra field, a baud of 9601 or a negative one, an
  // unknown or two-letter parity, 9 data bits, or 3 stop bits.
  for (const char* bad : {"", "9600", "9600,N,8", "9601,N,8,1", "9600,X,8,1", "9600,N,9,1",
                          "9600,N,8,3", "9600,NN,8,1", "9600,N,8,1,1", "-9600,N,8,1"}) {
    EXPECT_FALSE(ParseLineSettings(bad).has_value()) << bad;
  }
}

TEST_F(SerialPortTest, BadSettingsAreRefusedAndTheOldOnesKept) {
  SerialPort port(Site());
  EXPECT_FALSE(port.SetSettings("fast please"));
  // The settings in place before the refused text stay unchanged.
  EXPECT_EQ(port.Settings(), "9600,N,8,1");
}

}  // namespace
}  // namespace devices
