// The till of the report tests (fresh databases, clerk 1 with every right
// logged on, a test clock on 5 March 2026, scripted dialogs), with what the
// data utilities' tests read back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/reports/reports_fixture.h"

class UtilitiesTest : public ReportsTest {
 protected:
  // Row `row` (from 1, in table order) of a table of either database.
  basic::Variant Get(std::string_view table, int row, std::string_view field) {
    db::Recordset rows = till.media().OpenRecordset(table);
    rows.SetAbsolutePosition(row - 1);
    return rows.Field(field);
  }
  void AddProduct(double number, const std::string& name) {
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", number);
    products.SetField("ProductName", name);
    products.Update();
  }
  std::int64_t Rows(std::string_view table) { return till.media().OpenRecordset(table).RecordCount(); }
};
