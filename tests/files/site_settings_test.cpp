/*
 * Tests SiteSettings, which reads key=value lines from a data folder, a file or plain text. It
 * answers typed lookups (COM devices, tills root, printer aliases, date format) and falls back to
 * a default for anything unset. A missing file and a default-built object give the same answers.
 * Keys match without regard to case, values are trimmed, and malformed input leaves the defaults
 * in place.
 */
#include "platform/files/site_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/data_directory.h"
#include "temp_folder.h"

namespace {

using files::SiteSettings;
using files_test::TempFolder;
using files_test::WriteBytes;

// COM n defaults to /dev/ttyS(n-1), so COM1 is ttyS0 and COM10 is ttyS9. A printer with no alias
// keeps its own name.
void ExpectAllDefaults(const SiteSettings& settings) {
  EXPECT_EQ(settings.ComDevice(1), "/dev/ttyS0");
  EXPECT_EQ(settings.ComDevice(2), "/dev/ttyS1");
  EXPECT_EQ(settings.ComDevice(10), "/dev/ttyS9");
  EXPECT_EQ(settings.TillsRoot(), std::filesystem::path("/mnt/tills"));
  EXPECT_EQ(settings.PrinterAlias("EPSON TM-T88V Receipt"), "EPSON TM-T88V Receipt");
  EXPECT_EQ(settings.ShortDateFormat(), "yyyy/mm/dd");
  EXPECT_EQ(settings.Get("UTILITIES_CODE", "fallback"), "fallback");
}

TEST(SiteSettings, MissingFileGivesEveryDefault) {
  TempFolder temp;
  ExpectAllDefaults(SiteSettings::Load(files::DataDirectory(temp.path())));
  ExpectAllDefaults(SiteSettings());
  // Port numbers below 1 have no default and give an empty device.
  EXPECT_EQ(SiteSettings().ComDevice(0), "");
  EXPECT_EQ(SiteSettings().ComDevice(-3), "");
}

TEST(SiteSettings, ValuesInTheFileOverrideTheDefaults) {
  TempFolder temp;
  // Section headers, blank lines, lines without "=" and lines with an empty key are all skipped. A
  // value keeps any "=" after the first one, so SHOP_NAME=A=B gives "A=B". Lines may end in CRLF
  // or LF.
  WriteBytes(temp.path() / "site.ini",
             "; devices of this till\r\n"
             "[ports]\r\n"
             "COM1=/dev/ttyUSB0\r\n"
             "  com2 = /dev/pts/7  \r\n"
             "\r\n"
             "TILLS_ROOT=/srv/tills\n"
             "PRINTER.EPSON TM-T88V Receipt=receipt\r\n"
             "Short_Date=dd/mm/yyyy\r\n"
             "UTILITIES_CODE=4711\r\n"
             "no equals sign here\r\n"
             "=value without key\r\n"
             "SHOP_NAME=A=B\r\n");
  SiteSettings settings = SiteSettings::Load(files::DataDirectory(temp.path()));
  EXPECT_EQ(settings.ComDevice(1), "/dev/ttyUSB0");
  EXPECT_EQ(settings.ComDevice(2), "/dev/pts/7");
  // COM3 is absent from the file, so it falls back to /dev/ttyS2, while COM1 and COM2 are
  // overridden.
  EXPECT_EQ(settings.ComDevice(3), "/dev/ttyS2");
  EXPECT_EQ(settings.TillsRoot(), std::filesystem::path("/srv/tills"));
  EXPECT_EQ(settings.PrinterAlias("EPSON TM-T88V Receipt"), "receipt");
  EXPECT_EQ(settings.PrinterAlias("epson tm-t88v receipt"), "receipt");
  EXPECT_EQ(settings.PrinterAlias("Kitchen"), "Kitchen");
  EXPECT_EQ(settings.ShortDateFormat(), "dd/mm/yyyy");
  EXPECT_EQ(settings.Get("utilities_code", "1234"), "4711");
  EXPECT_EQ(settings.Get("SHOP_NAME", ""), "A=B");
  EXPECT_EQ(settings.Get("[PORTS]", "none"), "none");
}

TEST(SiteSettings, LaterLinesCountAndAnEmptyValueMeansTheDefault) {
  // The last line for a key wins, and a value that is empty after trimming counts as unset. So
  // SHORT_DATE returns to the default rather than to its earlier value.
  SiteSettings settings = SiteSettings::FromText(
      "COM1=/dev/ttyUSB0\r\nCOM1=/dev/ttyUSB1\r\n"
      "SHORT_DATE=dd/mm/yyyy\r\nSHORT_DATE=\r\n"
      "TILLS_ROOT=   \r\n");
  EXPECT_EQ(settings.ComDevice(1), "/dev/ttyUSB1");
  EXPECT_EQ(settings.ShortDateFormat(), "yyyy/mm/dd");
  EXPECT_EQ(settings.TillsRoot(), std::filesystem::path("/mnt/tills"));
}

TEST(SiteSettings, PrinterAliasesKeepFileOrderAndSpelling) {
  SiteSettings settings = SiteSettings::FromText(
      "PRINTER.Kitchen KP1=kitchen1\r\n"
      "COM1=/dev/ttyUSB0\r\n"
      "PRINTER.EPSON Receipt=receipt\r\n"
      "printer.kitchen kp1=kitchen_new\r\n"
      "PRINTER.Gone=x\r\nPRINTER.Gone=\r\n"
      "PRINTER.=nameless\r\n");
  using Alias = std::pair<std::string, std::string>;
  // Each alias keeps the position and name spelling of its first line but takes the latest value.
  // A later empty value removes an alias, and an empty printer name is dropped.
  EXPECT_EQ(settings.PrinterAliases(),
            (std::vector<Alias>{{"Kitchen KP1", "kitchen_new"}, {"EPSON Receipt", "receipt"}}));
}

TEST(SiteSettings, WindowsTextIsReadAsUtf8) {
  // Text that is not valid UTF-8 is read as Windows-1252, so the 0xE9 byte becomes "é" in keys and
  // values alike.
  SiteSettings settings =
      SiteSettings::FromText("PRINTER.Caf\xE9 Bar=cafe_bar\r\nSHOP=Caf\xE9\r\n");
  EXPECT_EQ(settings.PrinterAlias("Café Bar"), "cafe_bar");
  EXPECT_EQ(settings.Get("SHOP", ""), "Café");
}

TEST(SiteSettings, GarbageAndHugeLinesLeaveTheDefaults) {
  std::string garbage;
  for (int i = 0; i < 100000; ++i) garbage.push_back(static_cast<char>((i * 131 + 7) % 256));
  // Neither a run of NULs nor pseudo-random bytes yields any setting.
  ExpectAllDefaults(SiteSettings::FromText(std::string(100000, '\0')));
  ExpectAllDefaults(SiteSettings::FromText(garbage));

  // The 10000-character SHORT_DATE value is ignored, yet COM1 on the following line is still read,
  // so one over-long line does not end parsing.
  std::string huge_line = "SHORT_DATE=" + std::string(10000, 'd') + "\r\n";
  SiteSettings settings =
      SiteSettings::FromText(garbage + "\r\n" + huge_line + "COM1=/dev/ttyUSB0\r\n");
  EXPECT_EQ(settings.ShortDateFormat(), "yyyy/mm/dd");
  EXPECT_EQ(settings.ComDevice(1), "/dev/ttyUSB0");
}

TEST(SiteSettings, ReadsOnlyTheHeadOfAnEndlessFile) {
  TempFolder temp;
  // Two MiB of settings lines: those past the first MiB are not read, and the
  // line cut at that point is not taken half.
  std::string text;
  while (text.size() < (2u << 20)) text += "FILLER=" + std::string(50, 'x') + "\r\n";
  text += "SHORT_DATE=dd/mm/yyyy\r\n";
  WriteBytes(temp.path() / "SITE.INI", text);
  SiteSettings settings = SiteSettings::LoadFile(temp.path() / "SITE.INI");
  EXPECT_EQ(settings.ShortDateFormat(), "yyyy/mm/dd");
  EXPECT_EQ(settings.Get("FILLER", ""), std::string(50, 'x'));
}

}  // namespace
