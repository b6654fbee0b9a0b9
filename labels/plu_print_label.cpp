// "Print Label" on the product editor: the labels of the product shown, as
// stored, on the label printer.
#include "app/clerk_rights.h"
#include "catalogue/plu_form.h"
#include "common/media_tables.h"
#include "labels/label_print.h"
#include "platform/db/db_error.h"

void PLU::Command3_Click() {
  // The key is enabled by these rights; the print checks them again.
  if (!LoggedOnClerkHolds(media(), state(), "plu_access") && !LoggedOnClerkHolds(media(), state(), "flag2")) {
    MsgBox("The logged on clerk does not have the right to change this....");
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
