// "Print Label" on the product editor: the labels of the product shown, as
// stored, on the label printer.
#include "backoffice/clerk_right.h"
#include "catalogue/plu_form.h"
#include "common/media_tables.h"
#include "labels/label_print.h"
#include "platform/db/db_error.h"

void PLU::Command3_Click() {
  // The key is enabled by these rights; the print checks them again.
  if (!LoggedOnClerkHolds(*till_, "plu_access") && !LoggedOnClerkHolds(*till_, "flag2")) {
    MsgBox(kNoRightMessage);
    return;
  }
  const LabelFrame frame{Option9.Value(), Check3.Value(), Text15.Text()};
  const db::Recordset media_row = media().OpenRecordset(kMediaTable);
  std::optional<std::string> message;
  try {
    message = PrintLabel(*till_, frame, products(), media_row);
  } catch (const db::DbError&) {
    message = "There is no product to print a label for.";  // the Products table has no row
  }
  if (message) MsgBox(*message);
}
