// The demo's PDF receipt printer, set up by scripts/demo-printer.sh under a
// queue and folder of the test's own: a short slip drawn by the till comes
// out as the page the till drew (80 mm wide, as long as the slip), upright,
// its first line at the top left, not centred on a metre of paper or
// turned on its side. Needs the CUPS scheduler, cups-pdf and root (the
// queue's settings live in /etc/cups); skips without them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "platform/print/cups/cups_printers.h"
#include "platform/print/printer.h"
#include "platform/print/qt/pdf_rendering.h"
#include "platform/print/qt/qt_printer_backend.h"
#include "tests/print/cups_test_queue.h"
#include "tests/print/qt/gui_application.h"

namespace print {
namespace {

namespace fs = std::filesystem;

constexpr double kPointsPerMillimetre = 72 / 25.4;

std::string Shell(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

std::optional<fs::path> WaitForPdf(const fs::path& folder) {
  for (int i = 0; i < 300; ++i) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      if (entry.path().extension() == ".pdf" && entry.file_size(error) > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // cups-pdf may still write it
        return entry.path();
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return std::nullopt;
}

// The demo queue of the test, removed with its settings afterwards.
class DemoQueue {
 public:
  DemoQueue() : name_("orvex_test_demo_" + std::to_string(getpid())) {
    folder_ = fs::temp_directory_path() / name_;
    fs::create_directories(folder_);
    prints_ = folder_ / "prints";
    const std::string script = std::string(ORVEX_SOURCE_DIR) + "/scripts/demo-printer.sh";
    Shell("bash '" + script + "' " + name_ + " '" + prints_.string() + "' 2>&1");
  }
  ~DemoQueue() {
    Shell("lpadmin -x " + name_ + " 2>/dev/null");
    std::error_code ignored;
    fs::remove("/etc/cups/cups-pdf-" + name_ + ".conf", ignored);
    fs::remove_all(folder_, ignored);
  }
  const std::string& name() const { return name_; }
  const fs::path& prints() const { return prints_; }

 private:
  std::string name_;
  fs::path folder_;
  fs::path prints_;
};

TEST(DemoQueue, ASlipComesOutAsTheTillDrewItUprightAtTheTop) {
  if (!cups_test::SchedulerAnswers()) GTEST_SKIP() << "no CUPS scheduler answers (scripts/start-cups.sh starts one as root)";
  if (geteuid() != 0) GTEST_SKIP() << "the demo queue's settings are written into /etc/cups, as root";
  if (!fs::exists("/usr/lib/cups/backend/cups-pdf")) GTEST_SKIP() << "cups-pdf is not installed";
  if (Shell("command -v pdfinfo pdftotext").empty()) GTEST_SKIP() << "poppler-utils are not installed";
  EnsureGuiApplication();
  DemoQueue queue;
  ASSERT_FALSE(Shell("lpstat -v " + queue.name() + " 2>/dev/null").empty()) << "the demo queue was not made";

  CupsPrinterDirectory directory;
  QtPrinterBackend backend(directory);
  Printer printer(backend);
  printer.SetDeviceName(queue.name());
  printer.SetFontName("Arial");
  printer.SetFontSize(10);
  printer.Print("NO SALE");
  printer.Print("#001 ANNA");
  ASSERT_TRUE(printer.EndDoc());

  const std::optional<fs::path> pdf = WaitForPdf(queue.prints());
  ASSERT_TRUE(pdf.has_value()) << "no PDF came out of the queue";
  const std::string info = Shell("pdfinfo '" + pdf->string() + "'");
  std::smatch size;
  ASSERT_TRUE(std::regex_search(info, size, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)"))) << info;
  const double width = std::stod(size[1]);
  const double height = std::stod(size[2]);
  EXPECT_NEAR(width, 80 * kPointsPerMillimetre, 1.5) << "the roll's width";
  EXPECT_LT(height, 100 * kPointsPerMillimetre) << "as long as the slip, not a metre";
  EXPECT_NE(info.find("Page rot:        0"), std::string::npos) << info;

  // The first word at the top left, inside the roll's margin. Ghostscript's
  // rewrite of the page keeps the words' places but not their letters, so
  // the first word is found by its place in the text, not by what it says.
  const std::string words = Shell("pdftotext -bbox '" + pdf->string() + "' -");
  std::smatch first;
  ASSERT_TRUE(std::regex_search(words, first, std::regex(R"re(<word xMin="(-?[0-9.]+)" yMin="(-?[0-9.]+)")re")))
      << words;
  EXPECT_LT(std::stod(first[1]), 10 * kPointsPerMillimetre);
  EXPECT_LT(std::stod(first[2]), 10 * kPointsPerMillimetre);
}

}  // namespace
}  // namespace print
