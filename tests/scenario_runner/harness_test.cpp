// The harness's world: serial ports point at nothing unless SITE.INI names
// them, and the data directory goes with the harness.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/orvex-scenario/harness.h"

namespace scenario_test {
namespace {

// Ports 1, 2 and 16 are checked with no SITE.INI present: each maps to a path two levels below the
// folder that holds the data directory, and nothing exists there.
TEST(HarnessTest, ComPortsPointAtNothingUnlessSiteIniNamesThem) {
  scenario::Harness harness;
  const std::filesystem::path inside = harness.data().root().parent_path();
  for (int port : {1, 2, 16}) {
    const std::filesystem::path device = harness.SerialPortSettings().ComDevice(port);
    EXPECT_EQ(device.parent_path().parent_path(), inside) << port;
    EXPECT_FALSE(std::filesystem::exists(device)) << port;
  }
  // The file uses CRLF lines and is written after the harness is made. SerialPortSettings is then
  // called again and is expected to see COM2 and the date format. COM1, which the file does not
  // name, still points inside the harness folder.
  std::ofstream(harness.data().root() / "site.ini") << "COM2=/dev/ttyUSB0\r\nSHORT_DATE=dd/mm/yyyy\r\n";
  const files::SiteSettings site = harness.SerialPortSettings();
  EXPECT_EQ(site.ComDevice(2), "/dev/ttyUSB0");
  EXPECT_EQ(std::filesystem::path(site.ComDevice(1)).parent_path().parent_path(), inside);
  EXPECT_EQ(site.ShortDateFormat(), "dd/mm/yyyy");
}

// The folder is the data directory's parent. It is taken before the harness leaves scope, and a
// file is left in it, so the folder is removed with its contents when the harness goes.
TEST(HarnessTest, TheTemporaryFolderGoesWithTheHarness) {
  std::filesystem::path folder;
  {
    scenario::Harness harness;
    folder = harness.data().root().parent_path();
    std::ofstream(harness.data().root() / "NAMES.TXT") << "ANN\r\n";
    EXPECT_TRUE(std::filesystem::exists(folder));
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace scenario_test
