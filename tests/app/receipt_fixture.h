// A sale screen with a closed cash sale in its grid, laid out as the close
// writes it, and the shop's header and footer in the logo table.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/print/text_job_backend.h"
#include "tests/app/form1_fixture.h"
#include "tests/app/sale_screen_test_support.h"

class ReceiptTest : public Form1Test {
 protected:
  struct Row {
    std::string code, description, qty, price;
  };

  void SetUp() override {
    UseFreshDatabases();
    form.ResetSaleGrid();
    SetLogo(0, {"THE CORNER CAFE", "12 MAIN ROAD", "", "", ""});
    SetLogo(1, {"THANK YOU", "", "", "", ""});
    state.receipt_printer_name = "Receipt Printer";
  }

  void SetLogo(int position, std::vector<std::string> lines) {
    for (int n = 0; n < 5; ++n) {
      sale_screen_test::SetField(till.media(), "logo", position, ("logo" + std::to_string(n + 1)).c_str(),
                                 basic::Variant(lines[static_cast<std::size_t>(n)]));
    }
  }

  // Rows from grid row 1 on; grid_row is left on the last.
  void FillGrid(const std::vector<Row>& rows) {
    int row = 0;
    for (const Row& cells : rows) {
      ++row;
      form.grid.SetTextMatrix(row, 0, cells.code);
      form.grid.SetTextMatrix(row, 1, cells.description);
      form.grid.SetTextMatrix(row, 2, cells.qty);
      form.grid.SetTextMatrix(row, 3, cells.price);
    }
    state.grid_row = static_cast<std::int16_t>(row);
  }

  // Two items paid in cash with change, closed as receipt 00042.
  static std::vector<Row> CashSale() {
    return {{"101", "COKE", "1", "12.50"},
            {"102", "CHEESE BURGER WITH EXTRA TOPPINGS", "1", "45.00"},
            {},
            {"", "TOTAL", "", "57.50"},
            {"", "CASH", "", "100.00"},
            {"", "CHANGE", "", "42.50"},
            {},
            {"", "Vat Incl", "", "7.06"},
            {"", "Item Count", "", "2"},
            {},
            {"", std::string(35, ' ') + "00042", "", ""},
            {"", "#001  ANNE  5/3/26  14:32:05", "", ""}};
  }

  void PrintWholeReceipt(std::uint8_t ticket_flag = 1) {
    std::int16_t rows = state.grid_row;
    form.PrintReceipt(rows, ticket_flag);
  }

  // The text a text-only printer got in raw job `number` (from 1).
  std::string RawText(std::size_t number) const {
    if (number == 0 || number > spooler.jobs().size()) return {};
    return spooler.jobs()[number - 1].bytes();
  }
};
