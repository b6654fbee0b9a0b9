// DELETE on the product editor: a product whose sales the reports have not
// yet cleared is refused; after the operator confirms, the product goes, on
// the master till with a delete line queued for every active till in the
// same transaction, and the last product leaves PLU 1 "Open Department" in
// its place. The log line follows the commit.
#include <string>

#include "app/till_activity_log.h"
#include "backoffice/clerk_right.h"
#include "catalogue/plu_form.h"
#include "common/fixed_rows.h"
#include "platform/basic/number_text.h"

namespace {

// Every counter the Z PLU and Z2 PLU reports still have to report: the
// day's and the Z2 period's amounts and quantities.
constexpr const char* kSalesCounters[] = {"sales_today", "sales_today_p2", "price_or",   "qty_sold_P1",
                                          "qty_sold_P2", "price_or_qty",   "z2sales_p1", "z2sales_p2",
                                          "z2sales_or",  "z2qtyP1",        "z2qtyP2",    "z2qty_or"};

}  // namespace

void PLU::DELETE_Click() {
  Frame5.SetVisible(false);
  if (state().plu_adding) {
    MsgBox("You are in the process of adding a new item which will be cancelled");
    DropPendingProduct();
    products().MoveLast();
    ShowProductRecord();
    return;
  }
  // Checked here too, as the clerk's row grants it now, not only by the disabled key.
  rights_ = CurrentClerkRights();
  if (!rights_.full) {
    MsgBox(kNoRightMessage);
    return;
  }
  const std::uint8_t posid = PosId();
  if (SalesOutstanding()) {
    MsgBox("WARNING...Sales exist for this PLU......Do a Z and Z2 Financial and Plu report first.");
    return;
  }
  if (MsgBox("Are you sure you want to delete this record?", forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2,
             "Confirm") != forms::vbYes) {
    return;
  }
  try {
    DeleteShownProduct(posid);
  } catch (const std::exception& error) {
    // Nothing of the deletion was committed: the product is shown again.
    products().Requery();
    products().FindFirst("PRODUCTID", db::CompareOp::Like, basic::Variant(var1));
    MsgBox(std::string("The PLU was not deleted: ") + error.what());
    ShowIgnoringFailures();
  }
}

// A refund or a void leaves a counter below 0: it blocks as a sale does,
// or the reports would lose it with the product.
bool PLU::SalesOutstanding() {
  const db::Recordset& row = products();
  for (const char* counter : kSalesCounters) {
    if (row.Field(counter).ToDouble() != 0) return true;
  }
  return false;
}

void PLU::DeleteShownProduct(std::uint8_t posid) {
  db::Recordset& row = products();
  const std::string log_line = "PLU No..." + basic::NumberText(row.Field("PRODUCTID")) + " (" +
                               row.Field("ProductName").ToString() + " ) DELETED at...";
  {
    db::Transaction transaction(veldo());
    if (posid == 1) QueueProductTransfer(1, row);
    row.Delete();
    ShowAfterDeletion();
    transaction.Commit();
  }
  const bool logged = AppendActivityLog(*till_, log_line);
  const bool staged = StageProductTransfer();
  if (posid == 1) plu_change = true;
  if (!logged || !staged) MsgBox("Path not found...most likely for update files");
  Text1.SetText(basic::NumberText(row.Field("PRODUCTID")));
  ShowProductRecord();
}

// The next product, or the one before when the last went; an emptied table
// gets its default product.
void PLU::ShowAfterDeletion() {
  db::Recordset& row = products();
  row.MoveNext();
  if (!row.Eof()) return;
  if (row.RecordCount() == 0) AddDefaultProduct(veldo());
  row.MoveLast();
}
