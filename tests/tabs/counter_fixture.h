// A fresh shop for the tests that ring sales up key by key at the counter:
// BURGER at 45 or 40, CHIPS at 7.50 on both levels, SALAD weighed at 16 or
// 14, and the keys pressed as a clerk presses them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/devices/ping.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"
#include "tests/tabs/sale_products.h"

namespace counter_test {

struct Program : close_test::ProgramRun<Form1> {
  Program(const files::DataDirectory& data, basic::TestClock& clock) : ProgramRun(data, clock) {
    till.pinger = &pinger;
  }
  devices::FakePinger pinger{{"localhost"}};
};

class CounterFixture : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // A fresh data directory: BURGER at 45 or 40, CHIPS at 7.50, SALAD weighed
  // at 16 or 14, and the first key's product at an open price.
  void Fresh() {
    dir_ = std::make_unique<common_test::TempDataDir>();
    common_test::CopyOfFreshDatabases(dir_->data());
    Program program(dir_->data(), clock_);
    db::Database& veldo = program.till.veldo();
    veldo.Execute("UPDATE media SET VAT = 140000, rcpt_printer = 'Receipt Printer' WHERE rowid = 1");
    sale_test::AddProduct(veldo, 101, "BURGER", 45, 40, true, true, false);
    sale_test::AddProduct(veldo, 102, "CHIPS", 7.5, 7.5, true, true, false);
    sale_test::AddProduct(veldo, 103, "SALAD", 16, 14, true, true, true);
    veldo.Execute("UPDATE Products SET preset_item = 0, VAT = -1, price1 = 0 WHERE PRODUCTID = 1");
  }

  std::unique_ptr<Program> Start() {
    auto program = std::make_unique<Program>(dir_->data(), clock_);
    program->form.Show();
    program->till.state.clerk_logged_on = true;
    program->till.state.clerk_number = 1;
    return program;
  }
  static void Key(Program& program, const std::string& text, void (Form1::*key)()) {
    program.form.info.SetText(text);
    (program.form.*key)();
  }
  static void Item(Program& program, const std::string& code) {
    program.form.info.SetText(code);
    std::int16_t ref = -3;
    program.form.RingUpItem(ref);
  }
  // The sale parked and recalled: the recall's figures.
  static void ParkAndRecall(Program& program) {
    program.form.Frame5.SetVisible(true);
    program.form.Text5.SetText("");
    program.form.storage_Click();
    ASSERT_FALSE(program.till.state.sale_active) << "parked";
    program.form.Frame5.SetVisible(true);
    program.form.Text5.SetText("11");
    program.form.storage_Click();
    ASSERT_TRUE(program.till.state.sale_active) << "recalled";
  }

  std::string Read(const char* name) const { return dir_->Read(name); }

  std::unique_ptr<common_test::TempDataDir> dir_;
  basic::TestClock clock_ = close_test::SaleClock();
};

}  // namespace counter_test
