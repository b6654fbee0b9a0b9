// The account the tab crash tests bill and settle: account 5 (ANNA) owing
// 30.00 from one saved visit, receipt 41 the last given, accounts on.
#pragma once

#include "platform/basic/clock.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace close_test {

inline constexpr const char* kSavedVisit =
    "\"-1\",\"TAB 5 OPENED...(ANNA)\",0,0,1,0,0\r\n"
    "\"101\",\"COKE\",1,30,1,0,0\r\n"
    "\"0\",\"NEW BALANCE\",0,30,1,0,0\r\n"
    "\"-1\",\"                                   00041\",0,0,1,0,0\r\n";

// COKE, product 101 at 12.50 without VAT, 100 in stock.
inline void AddCoke(db::Database& db) {
  db::Recordset products = db.OpenRecordset("Products");
  products.AddNew();
  products.SetField("PRODUCTID", 101.0);
  products.SetField("ProductName", std::string("COKE"));
  products.SetField("price1", basic::Variant(std::string("12.50")));
  products.SetField("preset_item", true);
  products.SetField("main_stk_item", 101.0);
  products.SetField("ratio2", std::int32_t{1});
  products.SetField("soh", 100.0f);
  products.SetField("group_number", std::int16_t{1});
  products.SetField("groupb_num", std::int16_t{1});
  products.Update();
}

// Fresh databases with the account open and its visit in TAB5.NEW; `more`
// adds what a test needs besides.
inline void PrepareOwingAccount(const common_test::TempDataDir& dir, void (*more)(db::Database&) = nullptr) {
  common_test::CopyOfFreshDatabases(dir.data());
  basic::TestClock clock;
  TillProgram program(dir.data(), clock);
  db::Database& db = program.till.veldo();
  db.Execute("UPDATE media SET receipt_number = 41 WHERE rowid = 1");
  db.Execute("UPDATE Tabs SET active = -1, Tab_Total = 300000, cust_name = 'ANNA' WHERE ID = 5");
  db.Execute("UPDATE Flags SET TABS = -1");
  if (more != nullptr) more(db);
  dir.Write("TAB/TAB5.NEW", kSavedVisit);
}

}  // namespace close_test
