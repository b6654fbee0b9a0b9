// A sale screen ready to ring up items: fresh databases, VAT at 14 percent,
// clerk 3 logged on, the sale reset and its grid laid out as after the load.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/basic/number_text.h"
#include "tests/app/form1_fixture.h"
#include "tests/app/sale_screen_test_support.h"

namespace ring_up_test {

using Fields = std::vector<std::pair<const char*, basic::Variant>>;

class RingUpTest : public Form1Test {
 protected:
  RingUpTest() {
    UseFreshDatabases();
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
};

}  // namespace ring_up_test
