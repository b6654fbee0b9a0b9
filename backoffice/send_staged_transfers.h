// The EXIT send of the back-office editors on the master till: the staged
// files of the editor handed to every active till that answers, with one
// status line per till on the editor's "FILE TRANSFER" frame (line k-1 for
// POS k), then "PRESS OK TO CONTINUE..." so the operator can read them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/till.h"
#include "exchange/staged_delivery.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"

// What an editor sends and how its lines read where editors differ.
struct StagedSend {
  std::vector<std::string_view> files;  // served in this order at each till
  DeliveryOrder order = DeliveryOrder::kDestinationFirst;
  // The line of a till that received a file.
  std::function<std::string(int till)> delivered = [](int) { return std::string("FILES COPIED SUCCESSFULLY"); };
};

// The status line of one till's outcome; "" where the line stays as it was.
std::string SentFileStatus(const TillDelivery& delivery, const StagedSend& send);

// A copy that failed is told in a message of its own, naming the till and
// the reason; its staged file is kept for a later send.
void ReportFailedCopy(forms::Form& form, const TillDelivery& delivery);

// Call from EXIT when this is POS 1 and the change flag is set; the flag is
// cleared at the end. Each file's outcome replaces the one before it on the
// till's line. The caller unloads its form afterwards.
void SendStagedTransfers(forms::Form& form, Till& till, forms::Frame& frame,
                         forms::ControlArray<forms::Label>& lines, const StagedSend& send, bool& change_flag);
// The same for one file, as the clerk and food-preparation editors send it.
void SendStagedTransfers(forms::Form& form, Till& till, forms::Frame& frame,
                         forms::ControlArray<forms::Label>& lines, std::string_view file_name, bool& change_flag);
