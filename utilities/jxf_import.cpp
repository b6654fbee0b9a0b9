/*
 * Imports plu.jxf. RunJxfImport asks for confirmation and the administrator code, reads the file
 * whole through ReadImportFile, parses it with ReadJxf and stores it through StoreJxfContents. At
 * the first problem it refuses with one message. Storing walks the order vector with two cursors,
 * so products and group renames go in as the file lists them. All of it runs inside one
 * transaction that commits only after every entry is stored. Util::Command7_Click checks the clerk
 * right before handing over.
 */
#include "utilities/jxf_import.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "common/veldo_tables.h"
#include "platform/basic/utf8.h"
#include "platform/files/own_files.h"
#include "utilities/admin_prompts.h"
#include "utilities/import_file.h"
#include "utilities/util_form.h"

namespace {

constexpr std::size_t kNameLength = 30;  // ProductName's size

void StoreProduct(db::Recordset& products, const JxfProduct& product) {
  // A product with the same number is overwritten; otherwise a row is added.
  products.FindFirst("PRODUCTID", db::CompareOp::Equal, basic::Variant(product.number));
  if (products.NoMatch()) {
    products.AddNew();
  } else {
    products.Edit();
  }
  // The name is cut to 30 characters by LeftChars, and each apostrophe becomes a blank.
  std::string name = basic::LeftChars(product.name, kNameLength);
  for (char& c : name) {
    if (c == '\'') c = ' ';
  }
  products.SetField("PRODUCTID", product.number);
  // main_stk_item is set to the product's own number.
  products.SetField("main_stk_item", product.number);
  products.SetField("ProductName", name);
  products.SetField("group", "Group" + std::to_string(product.group));
  products.SetField("cost", basic::Currency::FromInt(1));
  products.SetField("price1", product.price1);
  products.SetField("price2", product.price2);
  products.SetField("group_number", static_cast<std::int16_t>(product.group));
  products.SetField("photo", "NONE");
  products.Update();
}

// A group that has no row is passed over: the import renames groups only.
void StoreGroup(db::Recordset& groups, const JxfGroup& group) {
  // The group number is compared as a 16-bit value, and the new name is cut to 20 characters.
  groups.FindFirst("groupid", db::CompareOp::Equal, basic::Variant(static_cast<std::int16_t>(group.number)));
  if (groups.NoMatch()) return;
  groups.Edit();
  groups.SetField("group_name", basic::LeftChars(group.name, 20));
  groups.Update();
}

}  // namespace

std::string StoreJxfContents(db::Database& veldo, const JxfContents& contents) {
  // line stays 0 until the first entry is reached, so a failure while opening the tables comes
  // without a line number.
  std::size_t line = 0;
  try {
    db::Transaction transaction(veldo);
    db::Recordset products = veldo.OpenRecordset(kProductsTable);
    db::Recordset groups = veldo.OpenRecordset(kGroupTable);
    std::size_t next_product = 0;
    std::size_t next_group = 0;
    // Each true takes the next product and each false the next group. ReadJxf pushes one order
    // entry per stored item, so both cursors stay within their vectors.
    for (const bool is_product : contents.order) {
      if (is_product) {
        const JxfProduct& product = contents.products[next_product++];
        line = product.line;
        StoreProduct(products, product);
      } else {
        const JxfGroup& group = contents.groups[next_group++];
        line = group.line;
        StoreGroup(groups, group);
      }
    }
    transaction.Commit();
    return {};
  } catch (const std::exception& error) {
    return line == 0 ? std::string(error.what()) : "line " + std::to_string(line) + ": " + error.what();
  }
}

void RunJxfImport(forms::Form& form, Till& till) {
  if (!AskConfirmation(form, "Are you sure you want to import a new Database?")) return;
  if (!AskAdministratorCode(form, till)) return;
  // Only the name exactly as the system writes it counts.
  const std::filesystem::path file = till.data.root() / "plu.jxf";
  // A link or a pipe under the name is refused below, as a file that cannot be read.
  if (files::OwnEntryAt(file) == files::OwnEntry::kNone) return;
  const auto refuse = [&form](const std::string& problem) {
    form.MsgBox("plu.jxf was not imported: " + problem + ". Nothing was changed.");
  };
  const ImportFile read = ReadImportFile(file);
  if (!read.content) {
    refuse(read.problem);
    return;
  }
  const JxfContents contents = ReadJxf(*read.content);
  if (!contents.problem.empty()) {
    refuse(contents.problem);
    return;
  }
  if (const std::string problem = StoreJxfContents(till.veldo(), contents); !problem.empty()) refuse(problem);
}

// The key is never enabled: the handler is reached by code only.
void Util::Command7_Click() {
  if (!ClerkMayUseUtilities()) return;
  RunJxfImport(*this, *till_);
}
