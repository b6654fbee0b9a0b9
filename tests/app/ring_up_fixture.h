// A sale screen ready to ring up items: fresh databases, VAT at 14 percent,
// clerk 3 logged on, the sale reset and its grid laid out as after the load.
// COM1 and COM2, the customer display's and the scale's ports, are
// pseudo-terminals the test can play the devices on.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "app/till.h"
#include "platform/basic/clock.h"
#include "platform/basic/number_text.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/app/sale_screen_test_support.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"
#include "tests/devices/pseudo_terminal.h"

namespace ring_up_test {

using Fields = std::vector<std::pair<const char*, basic::Variant>>;

class RingUpTest : public ::testing::Test {
 protected:
  RingUpTest() {
    clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5));
    common_test::CopyOfFreshDatabases(dir.data());
    till.OpenDatabases();
    sale_screen_test::SetField(till.media(), "media", 0, "VAT", basic::Variant(basic::Currency::FromInt(14)));
    state.clerk_logged_on = true;
    state.clerk_number = 3;
    form.ResetSaleState(0);
    form.ResetSaleGrid();
  }

  // A fixed-price product with VAT and its own stock; `fields` change or add
  // to that.
  void AddItem(double id, const std::string& name, const char* price1, const Fields& fields = {}) {
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", id);
    products.SetField("ProductName", name);
    products.SetField("price1", basic::Variant(std::string(price1)));
    products.SetField("preset_item", true);
    products.SetField("VAT", true);
    products.SetField("main_stk_item", id);
    products.SetField("ratio2", std::int32_t{1});
    for (const auto& [field, value] : fields) products.SetField(field, value);
    products.Update();
  }

  void RingUp(std::int16_t item_ref) { form.RingUpItem(item_ref); }
  void RingUpTyped(const std::string& code) {
    form.info.SetText(code);
    RingUp(-3);
  }
  void RingUpScanned(const std::string& scanner_text) {
    form.info.SetText(scanner_text);
    RingUp(-1);
  }

  // What the X key leaves: the quantity line and the multiplier.
  void KeyQuantity(float quantity) {
    form.grid.SetTextMatrix(state.grid_row, 1, basic::NumberText(quantity) + "   X");
    ++state.grid_row;
    state.qty_multiplier = quantity;
    state.multiplier_line_shown = true;
  }
  // What the VOID key leaves: its marker row and the armed mode.
  void ArmVoid() {
    form.grid.SetTextMatrix(state.grid_row, 1, "V O I D");
    ++state.grid_row;
    state.void_mode = true;
  }

  // SALE.NEW byte for byte, a line each.
  std::string SaleFile(std::initializer_list<const char*> lines) const {
    std::string bytes;
    for (const char* line : lines) bytes += std::string(line) + "\r\n";
    return bytes;
  }
  std::string SaleNew() const { return dir.Read("SALE.NEW"); }
  // Line `n` (from 1) of SALE.NEW without its line end.
  std::string SaleNewLine(int n) const {
    const std::string bytes = SaleNew();
    std::size_t start = 0;
    for (int line = 1; line < n && start != std::string::npos; ++line) {
      start = bytes.find("\r\n", start);
      if (start != std::string::npos) start += 2;
    }
    if (start == std::string::npos || start >= bytes.size()) return "";
    return bytes.substr(start, bytes.find("\r\n", start) - start);
  }
  bool SaleNewExists() const { return std::filesystem::exists(dir.path("SALE.NEW")); }

  std::vector<std::string> GridRow(int row) const {
    std::vector<std::string> cells;
    for (int col = 0; col < 4; ++col) cells.push_back(form.grid.TextMatrix(row, col));
    return cells;
  }

  void SetConfig(const std::string& lines) { dir.Write("CONFIG.INI", lines); }
  void SetMedia(const char* field, const basic::Variant& value) {
    sale_screen_test::SetField(till.media(), "media", 0, field, value);
  }
  basic::Variant Media(const char* field) {
    db::Recordset media = till.media().OpenRecordset("media");
    return media.Field(field);
  }

  // The scale's port opened as the load opens it.
  void OpenScalePort() {
    ASSERT_FALSE(scale.device_name().empty()) << "no pseudo-terminal";
    ASSERT_TRUE(form.MSComm2.SetCommPort(2).ok());
    ASSERT_TRUE(form.MSComm2.SetSettings("9600,N,8,1").ok());
    form.MSComm2.SetInputLen(0);
    ASSERT_TRUE(form.MSComm2.Open().ok());
    state.scale_comm_open = true;
  }

  // The customer display's port opened as the load opens it.
  void OpenDisplayPort() {
    ASSERT_FALSE(display.device_name().empty()) << "no pseudo-terminal";
    ASSERT_TRUE(form.MSComm1.SetCommPort(1).ok());
    ASSERT_TRUE(form.MSComm1.SetSettings("9600,N,8,1").ok());
    ASSERT_TRUE(form.MSComm1.Open().ok());
    state.pole_display_open = true;
  }

  static const files::DataDirectory& WithSiteFile(const common_test::TempDataDir& dir, const PseudoTerminal& display,
                                                  const PseudoTerminal& scale) {
    dir.Write("SITE.INI", "COM1=" + display.device_name() + "\r\nCOM2=" + scale.device_name() + "\r\n");
    return dir.data();
  }

  PseudoTerminal display;
  PseudoTerminal scale;
  basic::TestClock clock;
  forms::ScriptedDialogHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  common_test::TempDataDir dir;
  print::TestPrinterBackend printers{{"Receipt Printer"}};
  print::RecordingSpooler spooler;
  Till till{WithSiteFile(dir, display, scale), clock, TillServices{printers, spooler}};
  Form1 form{app, till};
  SaleState& state = till.state;
};

}  // namespace ring_up_test
