#include "tools/orvex-demo-data/demo_data.h"

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>

#include "common/button_table.h"
#include "common/database_files.h"
#include "common/fresh_databases.h"
#include "common/password_hash.h"
#include "platform/db/database.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "tools/orvex-demo-data/demo_menu.h"

namespace demo {

namespace {

using basic::Variant;

// The BUTTONS.INF records of the VOID, REFUND and STORAGE keys.
constexpr int kVoidRecord = 2;
constexpr int kRefundRecord = 3;
constexpr int kStorageRecord = 55;

void RefuseExistingDatabases(const files::DataDirectory& data) {
  for (const std::filesystem::path& file : {VeldoDatabasePath(data), MediaDatabasePath(data)}) {
    // A link or a pipe under the name counts as there: it is left alone.
    if (files::OwnEntryAt(file) != files::OwnEntry::kNone) {
      throw std::runtime_error(file.string() + " exists already; the demo data goes only into a new folder");
    }
  }
}

void SetStoreName(db::Database& media) {
  db::Recordset logo = media.OpenRecordset("logo");
  logo.Edit();
  logo.SetField("logo1", std::string(kStoreName));
  logo.Update();
  logo.MoveNext();
  logo.Edit();
  logo.SetField("logo1", std::string(kReceiptFooter));
  logo.Update();
}

// Receipts and reports go to the demo queue; a cafe and bar keeps tabs.
void SetPrinterAndTabs(db::Database& media) {
  db::Recordset settings = media.OpenRecordset("media");
  settings.Edit();
  settings.SetField("rcpt_printer", std::string(kDemoPrinter));
  settings.Update();
  db::Recordset flags = media.OpenRecordset("Flags");
  flags.Edit();
  flags.SetField("TABS", Variant(true));
  flags.Update();
}

void SetClerks(db::Database& media) {
  db::Recordset clerks = media.OpenRecordset("clerk");
  for (const DemoClerk& clerk : Clerks()) {
    clerks.FindFirst("clerknum", db::CompareOp::Equal, Variant(static_cast<std::int16_t>(clerk.number)));
    if (clerks.NoMatch()) throw std::runtime_error("the new clerk table has no clerk " + std::to_string(clerk.number));
    clerks.Edit();
    clerks.SetField("clerk_name", std::string(clerk.name));
    clerks.SetField("clerk_pass", HashPassword(ClerkPasswordText(clerk.logon_password)));
    if (!clerk.supervisor_password.empty()) clerks.SetField("pass_auth", HashPassword(clerk.supervisor_password));
    clerks.Update();
  }
}

void SetGroups(db::Database& veldo) {
  db::Recordset groups = veldo.OpenRecordset("Group");
  for (const DemoGroup& group : Groups()) {
    groups.FindFirst("groupid", db::CompareOp::Equal, Variant(static_cast<std::int16_t>(group.number)));
    if (groups.NoMatch()) throw std::runtime_error("the new group table has no group " + std::to_string(group.number));
    groups.Edit();
    groups.SetField("group_name", std::string(group.name));
    groups.Update();
  }
}

const DemoGroup& GroupNumbered(int number) {
  for (const DemoGroup& group : Groups()) {
    if (group.number == number) return group;
  }
  throw std::logic_error("a demo product names a group the demo shop lacks");
}

// A fixed-price item of its own stock link, counted in single units and
// costed per unit, in sub group 1; it keeps stock when `stock_item`.
void WriteProduct(db::Recordset& products, int number, const DemoProduct& product, bool stock_item) {
  const DemoGroup& group = GroupNumbered(product.group);
  products.SetField("PRODUCTID", static_cast<double>(number));
  products.SetField("ProductName", std::string(product.name));
  products.SetField("group", std::string(group.name));
  products.SetField("group_number", static_cast<std::int16_t>(group.number));
  products.SetField("groupb_num", std::int16_t{1});
  products.SetField("groupb_name", "SALES");
  products.SetField("price1", product.price1);
  products.SetField("price2", product.price2);
  products.SetField("cost", product.cost);
  products.SetField("stock_item", stock_item);
  products.SetField("preset_item", true);
  products.SetField("VAT", true);
  products.SetField("main_stk_item", static_cast<double>(number));
  products.SetField("ratio1", std::int16_t{1});
  products.SetField("ratio2", std::int16_t{1});
  products.SetField("photo", "NONE");
  products.SetField("Button_color", static_cast<std::int32_t>(group.key_colour));
  products.SetField("soh", product.stock);
}

// Product n is key n of the first key page; the new file's one product
// (number 1) becomes the first of the menu.
void SetProducts(db::Database& veldo) {
  db::Recordset products = veldo.OpenRecordset("Products");
  int number = 1;
  for (const DemoProduct& product : Products()) {
    products.FindFirst("PRODUCTID", db::CompareOp::Equal, Variant(static_cast<double>(number)));
    if (products.NoMatch()) {
      products.AddNew();
    } else {
      products.Edit();
    }
    WriteProduct(products, number, product, true);
    products.Update();
    ++number;
  }
}

// The modifier keys' variants: items that keep no stock, each its own
// stock link, as the PLU editor saves one with STOCK ITEM unticked.
void SetVariants(db::Database& veldo) {
  db::Recordset products = veldo.OpenRecordset("Products");
  for (const DemoVariant& variant : Variants()) {
    products.AddNew();
    const DemoProduct product{variant.name, variant.group, variant.price1, variant.price2, variant.cost, 0};
    WriteProduct(products, variant.number, product, false);
    products.Update();
  }
}

void SetModifierCaptions(db::Database& veldo) {
  db::Recordset modifiers = veldo.OpenRecordset("Modifier");
  modifiers.Edit();
  for (std::size_t key = 0; key < std::size(kModifierCaptions); ++key) {
    modifiers.SetField("Modifier" + std::to_string(key + 1), std::string(kModifierCaptions[key]));
  }
  modifiers.Update();
}

// The function keys as a new till has them, but REFUND and VOID ask for a
// supervisor's password, as a shop guards them (the password flag of their
// records), and STORAGE, which a new till has switched off, is on, so the
// demo can park and recall sales.
void WriteButtonTable(const files::DataDirectory& data) {
  std::string content;
  for (int number = 1; number <= kButtonRecordCount; ++number) {
    ButtonRecord record = DefaultButtonRecord(number);
    if (number == kVoidRecord || number == kRefundRecord) record.password_flag = 1;
    if (number == kStorageRecord) record.enabled = 1;
    content += ButtonRecordLine(record) + "\r\n";
  }
  if (!files::WriteFileAtomically(ButtonTablePath(data), content)) {
    throw std::runtime_error("BUTTONS.INF could not be written in " + data.root().string());
  }
}

void WriteConfigFile(const files::DataDirectory& data) {
  const std::string content = "LOGO=" + std::string(kStoreName) + "\r\n";
  if (!files::WriteFileAtomically(data.root() / "CONFIG.INI", content)) {
    throw std::runtime_error("CONFIG.INI could not be written in " + data.root().string());
  }
}

}  // namespace

void MakeDemoDataDirectory(const files::DataDirectory& data) {
  RefuseExistingDatabases(data);
  CreateFreshDatabases(data);
  db::Database databases = OpenTillDatabases(data);
  db::Transaction transaction(databases);
  SetStoreName(databases);
  SetPrinterAndTabs(databases);
  SetClerks(databases);
  SetGroups(databases);
  SetProducts(databases);
  SetVariants(databases);
  SetModifierCaptions(databases);
  transaction.Commit();
  WriteConfigFile(data);
  WriteButtonTable(data);
}

}  // namespace demo
