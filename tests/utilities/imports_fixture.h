// A till on fresh databases for the tests of the imports: test clock,
// scripted dialogs, clerk 1 logged on, a form to put dialogs over, and
// helpers to read product and group rows back.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "app/till.h"
#include "platform/basic/clock.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"

#include "tests/common/fresh_database_copies.h"

// A temporary folder holding the data directory VELDO, so the folders the
// till keeps beside it (upgrade, xq, backup) are the test's own too.
class NestedDataDir {
 public:
  NestedDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-utilities-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    root_ = pattern;
    std::filesystem::create_directory(root_ / "VELDO");
  }
  ~NestedDataDir() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  NestedDataDir(const NestedDataDir&) = delete;
  NestedDataDir& operator=(const NestedDataDir&) = delete;

  files::DataDirectory data() const { return files::DataDirectory(root_ / "VELDO"); }

  void Write(const std::filesystem::path& file, std::string_view bytes) const {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  std::string Read(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path root_;
};

class ImportsTest : public ::testing::Test {
 protected:
  ImportsTest() {
    clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5));
    common_test::CopyOfFreshDatabases(dir.data());
    till.OpenDatabases();
    till.state.clerk_logged_on = true;
    till.state.clerk_number = 1;
  }

  // A field of the product with that number; Empty when there is none.
  basic::Variant Product(double number, std::string_view field) {
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.FindFirst("PRODUCTID", db::CompareOp::Equal, basic::Variant(number));
    return products.NoMatch() ? basic::Variant() : products.Field(field);
  }

  std::int64_t Rows(std::string_view table) { return till.veldo().OpenRecordset(table).RecordCount(); }

  void AnswerYesAndCode() {
    dialogs.QueueAnswer(forms::vbYes);
    dialogs.QueueInput("5027");
  }

  basic::TestClock clock;
  forms::ScriptedDialogHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  NestedDataDir dir;
  print::TestPrinterBackend printers;
  print::RecordingSpooler spooler;
  Till till{dir.data(), clock, TillServices{printers, spooler}};
  forms::Form form{app, "Util"};
};
