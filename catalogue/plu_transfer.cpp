// The product changes on the master till passed on to the other tills: each
// saved or deleted product queued as a PLU.TXT line for every active till
// inside its save's transaction and appended to the staged files after the
// commit; EXIT pushes the staged files to the tills that answer and shows
// a status line for each.
#include <string>
#include <vector>

#include "backoffice/send_staged_transfers.h"
#include "catalogue/plu_form.h"
#include "exchange/plu_transfer_line.h"
#include "exchange/staged_delivery.h"
#include "exchange/transfer_staging.h"

namespace {

constexpr std::string_view kProductFile = "PLU.TXT";

std::string StatusLine(const TillDelivery& delivery) {
  const std::string pos = std::to_string(delivery.till);
  switch (delivery.outcome) {
    case DeliveryOutcome::kNotActive: return "POS " + pos + " NOT ACTIVE";
    case DeliveryOutcome::kOffline: return "POS " + pos + " IS ACTIVE BUT OFFLINE";
    case DeliveryOutcome::kPreviousNotProcessed:
      return "FILES NOT COPIED....PREVIOUS UPDATE NOT PROCESSED ON POS..." + pos;
    case DeliveryOutcome::kNothingStaged: return "";
    case DeliveryOutcome::kDelivered: return "FILES COPIED SUCCESSFULLY TO POS..." + pos;
    // The share answered the ping but took no file: said on the till's line,
    // the staged file kept for the next pass.
    case DeliveryOutcome::kFailed: return "FILES NOT COPIED TO POS..." + pos;
  }
  return "";
}

}  // namespace

// Inside the save's or the deletion's transaction: the line of the row as stored.
void PLU::QueueProductTransfer(int change_code, const db::Recordset& product) {
  QueueTransferRecord(media(), kProductFile, PluTransferLine(change_code, product));
}

// After the commit. False when a staged file could not be written; its
// lines stay queued and are staged at the next start.
bool PLU::StageProductTransfer() { return StageQueuedTransfers(till_->data, media()).ok; }

void PLU::Command1_Click() {
  Frame5.SetVisible(false);
  if (state().plu_adding) {
    MsgBox("You are in the process of adding a new item which will be cancelled");
    state().plu_adding = false;
  }
  CloseStockAmendment();
  if (state().pos_number == 1 && plu_change) SendStagedProductFile();
  Unload();
}

void PLU::SendStagedProductFile() {
  Frame6.SetVisible(true);
  const std::vector<TillDelivery> deliveries = SendStagedFile(*till_, kProductFile);
  for (const TillDelivery& delivery : deliveries) Label38(delivery.till - 1).SetCaption(StatusLine(delivery));
  for (const TillDelivery& delivery : deliveries) {
    if (delivery.outcome == DeliveryOutcome::kFailed) ReportFailedCopy(*this, delivery);
  }
  MsgBox("PRESS OK TO CONTINUE...");
  Frame6.SetVisible(false);
  plu_change = false;
}
