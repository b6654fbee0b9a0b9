/*
 * These tests drive the pole display writer and the serial port probes against a pseudo-terminal
 * that stands in for the device. Site settings map a COM number to the terminal's device name, so
 * a port opened by number reaches it. ShowOnPoleDisplay is checked byte for byte through the frame
 * it sends, and it is also shown to cut the caller's text in place. The probe tests show that a
 * port check opens a port, closes it again and keeps the port number it was given.
 */
#include "printing/pole_display.h"

#include <gtest/gtest.h>

#include "printing/serial_port_probe.h"
#include "tests/devices/pseudo_terminal.h"

namespace {

// The fixture opens COM2 at 9600,N,8,1 before each test, so ShowOnPoleDisplay finds its port
// already open.
class PoleDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty device name means no pseudo-terminal could be made, and every later step would then
    // fail for that reason alone.
    ASSERT_FALSE(display.device_name().empty()) << "no pseudo-terminal";
    ASSERT_TRUE(MSComm1.SetCommPort(2));
    ASSERT_TRUE(MSComm1.SetSettings("9600,N,8,1"));
    ASSERT_TRUE(MSComm1.Open());
  }

  // The frame is a fixed four-byte lead, the text cut to 19 characters, a fixed two-byte break,
  // and the amount right-aligned in 19 columns.
  std::string Frame(const std::string& text, const std::string& amount_line) {
    return std::string("\x1F\x02\x0C\x0A") + text + "\x0A\x0D" + amount_line;
  }

  // The display is declared before MSComm1 so that its device name exists when the port's site
  // settings are built from it.
  PseudoTerminal display;
  devices::SerialPort MSComm1{files::SiteSettings::FromText("COM2=" + display.device_name())};
};

TEST_F(PoleDisplayTest, SendsTheExactFrame) {
  // Each amount gets two decimals and is padded to 19 columns: "987.5" becomes 13 spaces plus
  // "987.50". ".5" becomes "0.50". "abc" is sent unchanged with 16 spaces. A 20-character text
  // loses its last character. The two-byte input goes out as one byte.
  const struct {
    std::string text;
    std::string amount;
    std::string sent_text;
    std::string amount_line;
  } cases[] = {
      {"COKE", "5", "COKE", std::string(15, ' ') + "5.00"},
      {"SUBTOTAL", "987.5", "SUBTOTAL", std::string(13, ' ') + "987.50"},
      {"CORRECTION", "-2", "CORRECTION", std::string(14, ' ') + "-2.00"},
      {"", ".5", "", std::string(15, ' ') + "0.50"},
      {"EXACTLY NINETEEN CH", "1", "EXACTLY NINETEEN CH", std::string(15, ' ') + "1.00"},
      {"TWENTY CHARACTERS...", "1", "TWENTY CHARACTERS..", std::string(15, ' ') + "1.00"},
      {"CHANGE", "abc", "CHANGE", std::string(16, ' ') + "abc"},
      {"CAF\xC3\x89", "12", "CAF\xC9", std::string(14, ' ') + "12.00"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    ASSERT_TRUE(ShowOnPoleDisplay(MSComm1, text, c.amount)) << c.text;
    const std::string expected = Frame(c.sent_text, c.amount_line);
    EXPECT_EQ(display.Receive(expected.size()), expected) << c.text;
    // Quiet must hold after the exact frame is read, so no bytes trail it.
    EXPECT_TRUE(display.Quiet()) << c.text;
  }
}

// The text is taken by reference: 31 characters come back as their first 19, "A VERY LONG
// PRODUCT".
TEST_F(PoleDisplayTest, LongTextIsCutForTheCallerToo) {
  std::string text = "A VERY LONG PRODUCT DESCRIPTION";
  ASSERT_TRUE(ShowOnPoleDisplay(MSComm1, text, "10"));
  EXPECT_EQ(text, "A VERY LONG PRODUCT");
}

TEST_F(PoleDisplayTest, ClosedPortReportsTheFailedWrite) {
  ASSERT_TRUE(MSComm1.Close());
  std::string text = "COKE";
  EXPECT_FALSE(ShowOnPoleDisplay(MSComm1, text, "5"));
}

class PortProbeTest : public ::testing::Test {
 protected:
  files::SiteSettings Site() const {
    // COM1 leads to the pseudo-terminal and COM4 to a path that does not exist.
    return files::SiteSettings::FromText("COM1=" + port.device_name() + "\nCOM4=/nonexistent/ttyS3\n");
  }

  PseudoTerminal port;
};

TEST_F(PortProbeTest, FreePortIsAvailableAndClosedAgain) {
  devices::SerialPort MSComm1(Site());
  EXPECT_TRUE(IsComPortAvailable(MSComm1, 1));
  EXPECT_FALSE(MSComm1.PortOpen());
  EXPECT_EQ(MSComm1.CommPort(), 1);
  devices::SerialPort MSComm2(Site());
  EXPECT_TRUE(IsCom2present(MSComm2, 1));
  EXPECT_FALSE(MSComm2.PortOpen());
}

TEST_F(PortProbeTest, MissingPortIsFalseAndKeepsItsNumber) {
  devices::SerialPort MSComm2(Site());
  EXPECT_FALSE(IsCom2present(MSComm2, 4));
  EXPECT_EQ(MSComm2.CommPort(), 4);
  EXPECT_FALSE(MSComm2.PortOpen());
}

// Port 0 is refused without changing the port number already set, which stays 4.
TEST_F(PortProbeTest, PortZeroIsFalseWithoutTouchingThePort) {
  devices::SerialPort MSComm1(Site());
  ASSERT_TRUE(MSComm1.SetCommPort(4));
  EXPECT_FALSE(IsComPortAvailable(MSComm1, 0));
  EXPECT_EQ(MSComm1.CommPort(), 4);
}

TEST_F(PortProbeTest, PortHeldByAnotherIsFalse) {
  devices::SerialPort holder(Site());
  ASSERT_TRUE(holder.SetCommPort(1));
  ASSERT_TRUE(holder.Open());
  devices::SerialPort MSComm1(Site());
  EXPECT_FALSE(IsComPortAvailable(MSComm1, 1));
}

// With the third argument false, the open MSComm1 stays open. With it true, the port is closed.
// MSComm2 is never opened.
TEST_F(PortProbeTest, UnloadClosesOnlyThePortsStartUpOpened) {
  devices::SerialPort MSComm1(Site());
  devices::SerialPort MSComm2(files::SiteSettings::FromText("COM1=/dev/null"));
  ASSERT_TRUE(MSComm1.SetCommPort(1));
  ASSERT_TRUE(MSComm1.Open());
  CloseSerialPortsAtUnload(MSComm1, MSComm2, false, false);
  EXPECT_TRUE(MSComm1.PortOpen());
  CloseSerialPortsAtUnload(MSComm1, MSComm2, true, false);
  EXPECT_FALSE(MSComm1.PortOpen());
}

}  // namespace
