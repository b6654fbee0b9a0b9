/*
 * Turns the till-by-till outcomes of SendStagedFiles into status lines and messages. Each till's
 * outcomes are walked in file order, and each non-empty status overwrites that till's label, so
 * the last such outcome is what remains. Failures are gathered during the walk and shown only
 * after every till was visited. A final confirm message then holds the frame on screen.
 */
#include "backoffice/send_staged_transfers.h"

std::string SentFileStatus(const TillDelivery& delivery, const StagedSend& send) {
  switch (delivery.outcome) {
    case DeliveryOutcome::kNotActive: return "POS NOT ACTIVE";
    case DeliveryOutcome::kOffline: return "POS IS ACTIVE BUT OFFLINE";
    case DeliveryOutcome::kPreviousNotProcessed: return "FILES NOT COPIED....PREVIOUS UPDATE NOT PROCESSED ON POS";
    case DeliveryOutcome::kNothingStaged: return "";
    // The success wording comes from the send, so each editor words its own line.
    case DeliveryOutcome::kDelivered: return send.delivered(delivery.till);
    case DeliveryOutcome::kFailed: return "FILES NOT COPIED....COPY FAILED";
  }
  // Reached only for an outcome value outside the cases above.
  return "";
}

void ReportFailedCopy(forms::Form& form, const TillDelivery& delivery) {
  form.MsgBox("FILES NOT COPIED TO POS " + std::to_string(delivery.till) + ": " + delivery.error +
              ". The changes are kept for the next send.");
}

void SendStagedTransfers(forms::Form& form, Till& till, forms::Frame& frame,
                         forms::ControlArray<forms::Label>& lines, const StagedSend& send, bool& change_flag) {
  frame.SetVisible(true);
  std::vector<TillDelivery> failures;
  for (const TillVisit& visit : SendStagedFiles(till, send.files, send.order)) {
    bool failed = false;
    for (const TillDelivery& delivery : visit.files) {
      const std::string status = SentFileStatus(delivery, send);
      // Label k-1 belongs to POS k: POS 3 writes label 2.
      if (!status.empty()) lines(visit.till - 1).SetCaption(status);
      // One message a till: its files fail for the same reason.
      if (delivery.outcome == DeliveryOutcome::kFailed && !failed) failures.push_back(delivery);
      // Once set, the flag keeps the till's later failures out of the list.
      failed = failed || delivery.outcome == DeliveryOutcome::kFailed;
    }
  }
  for (const TillDelivery& failure : failures) ReportFailedCopy(form, failure);
  form.MsgBox("PRESS OK TO CONTINUE...");
  frame.SetVisible(false);
  change_flag = false;
}

void SendStagedTransfers(forms::Form& form, Till& till, forms::Frame& frame,
                         forms::ControlArray<forms::Label>& lines, std::string_view file_name, bool& change_flag) {
  SendStagedTransfers(form, till, frame, lines, StagedSend{{file_name}}, change_flag);
}
