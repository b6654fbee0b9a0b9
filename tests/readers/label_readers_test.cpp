// Our labels read back by readers of other projects: ZPL streams rendered to
// a picture by zpl-renderer-js and their barcodes decoded by zbarimg, and the
// same data encoded by zint, decoded the same way. The digits read must be
// the product's code. scripts/setup.sh installs all three.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "labels/label_print.h"
#include "labels/label_streams.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRenderer = fs::path(ORVEX_READERS_DIR) / "node_modules" / "zpl-renderer-js";
const fs::path kRenderScript = fs::path(ORVEX_SOURCE_DIR) / "tests" / "readers" / "render_zpl.cjs";

// Standard output of a command built from our own paths and digits only.
std::string Output(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
  pclose(pipe);
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  return output;
}

bool CommandExists(const std::string& name) { return !Output("command -v " + name).empty(); }

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

LabelRequest Label(LabelKind kind, double id, std::string name = "COKE 330ML", bool rotated = false) {
  LabelRequest request;
  request.kind = kind;
  request.rotated = rotated;
  request.product_name = std::move(name);
  request.price_text = LabelPriceText(basic::Currency::FromRaw(125000));
  request.id_value = id;
  request.id_text = LabelIdText(id);
  return request;
}

class LabelReadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* reader : {"node", "zbarimg", "zint"}) {
      ASSERT_TRUE(CommandExists(reader)) << reader << " is missing: scripts/setup.sh installs it";
    }
    if (!fs::exists(kRenderer / "package.json")) {
      GTEST_SKIP() << "zpl-renderer-js could not be installed from the npm registry by scripts/setup.sh";
    }
    std::random_device random;
    folder_ = fs::temp_directory_path() / ("orvex-readers-" + std::to_string(random()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }

  // What zbarimg reads on the label as our till would send it, drawn on
  // paper of the given size.
  std::string ReadZplLabel(const LabelRequest& request, double width_mm, double height_mm) {
    const fs::path zpl = folder_ / "label.zpl";
    const fs::path png = folder_ / "label.png";
    {
      std::ofstream out(zpl, std::ios::binary);
      for (const std::string& write : LabelWrites(ZplLabel(request))) out << write;
    }
    const std::string render = "NODE_PATH=" + Quoted(fs::path(ORVEX_READERS_DIR) / "node_modules") + " node " +
                               Quoted(kRenderScript) + " " + Quoted(zpl) + " " + Quoted(png) + " " +
                               std::to_string(width_mm) + " " + std::to_string(height_mm) + " && echo rendered";
    if (Output(render) != "rendered") return "(not rendered)";
    return Output("zbarimg -q " + Quoted(png));
  }

  // What zbarimg reads on zint's own barcode of the data.
  std::string ReadZintBarcode(const std::string& symbology, const std::string& data) {
    const fs::path png = folder_ / "zint.png";
    if (Output("zint -b " + symbology + " -d " + data + " -o " + Quoted(png) + " && echo drawn") != "drawn") {
      return "(zint refused " + data + ")";
    }
    return Output("zbarimg -q " + Quoted(png));
  }

  fs::path folder_;
};

TEST_F(LabelReadersTest, ZplBarcodeLabelsReadBackAsTheProductCode) {
  const struct {
    double id;
    const char* read;
  } cases[] = {
      {6001234567899, "EAN-13:6001234567899"},   // 13 digits: EAN-13
      {42, "CODE-39:0042"},                      // below 100: Code 39 of 00 and the number
      {4711, "CODE-39:4711"},                    // Code 39
      {1234567, "CODE-128:1234567"},             // 7 digits: Code 128
      {123456789, "CODE-128:123456789"},         // 9 to 11 digits: Code 128 at the same module width
      {1234567890, "CODE-128:1234567890"},
      {98765432101, "CODE-128:98765432101"},
      {12345678901234, "CODE-128:12345678901234"},  // 14 digits: Code 128
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadZplLabel(Label(LabelKind::kBarcode, c.id), 101.6, 50.8), c.read) << LabelIdText(c.id);
  }
}

// Fourteen digits go two to a character, so the code fits a 40 mm label.
TEST_F(LabelReadersTest, ZplFourteenDigitsFitAFortyMillimetreLabel) {
  EXPECT_EQ(ReadZplLabel(Label(LabelKind::kBarcode, 12345678901234), 40, 30), "CODE-128:12345678901234");
  EXPECT_EQ(ReadZplLabel(Label(LabelKind::kShelfEdge, 98765432109876, "MILK", false), 50.8, 101.6),
            "CODE-128:98765432109876");
}

TEST_F(LabelReadersTest, ZplShelfEdgeLabelsReadBackInBothLayouts) {
  EXPECT_EQ(ReadZplLabel(Label(LabelKind::kShelfEdge, 5, "MILK 1L FULL", true), 50.8, 101.6), "CODE-39:005");
  EXPECT_EQ(ReadZplLabel(Label(LabelKind::kShelfEdge, 10000000, "MILK 1L FULL", false), 50.8, 101.6),
            "CODE-39:10000000");
  EXPECT_EQ(ReadZplLabel(Label(LabelKind::kShelfEdge, 6001234567899, "MILK 1L FULL", true), 50.8, 101.6),
            "EAN-13:6001234567899");
}

// A name holding ZPL's own command characters stays data: the format still
// ends where it should and its barcode reads.
TEST_F(LabelReadersTest, ZplNameWithCommandCharactersLeavesTheLabelWhole) {
  EXPECT_EQ(ReadZplLabel(Label(LabelKind::kBarcode, 6001234567899, "A^XZ~JA_B\r\n^XA"), 101.6, 50.8),
            "EAN-13:6001234567899");
}

// The digits our EAN-13 and Code 39 lines carry are what zint prints for the
// same code: a 13-digit number whose check digit zint accepts, and Code 39 of
// "00" and a number below 100.
TEST_F(LabelReadersTest, ZintPrintsTheSameCodesFromOurData) {
  const LabelRequest ean = Label(LabelKind::kBarcode, 6001234567899);
  EXPECT_EQ(ReadZintBarcode("EANX", ean.id_text), "EAN-13:" + ean.id_text);
  const LabelRequest small = Label(LabelKind::kBarcode, 5);
  const std::string code39_line = ZplLabel(small).at(4);
  ASSERT_EQ(code39_line, "^FO70,140^B3N,N,60,Y,N^FD005^FS");
  EXPECT_EQ(ReadZintBarcode("CODE39", "005"), "CODE-39:005");
}

}  // namespace
