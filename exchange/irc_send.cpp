// GENERATE and SEND of the communications form: the whole tables written
// into NEW\POS1\, then staged for the tills ticked (replacing what was staged
// for them) and copied over what waits in their IN folders.
#include <optional>
#include <string>
#include <system_error>

#include "backoffice/clerk_right.h"
#include "backoffice/send_staged_transfers.h"
#include "exchange/irc_form.h"
#include "exchange/staged_delivery.h"
#include "exchange/transfer_staging.h"
#include "exchange/whole_table_files.h"
#include "platform/db/db_error.h"
#include "platform/files/directories.h"
#include "platform/files/plain_file_name.h"
#include "platform/files/text_file.h"

namespace {

constexpr int kFirstTarget = 2;
constexpr int kLastTarget = 8;
constexpr forms::Color kGreen = forms::RGB(0, 255, 0);
constexpr forms::Color kRed = forms::RGB(255, 0, 0);
constexpr forms::Color kPink = forms::RGB(255, 128, 255);
constexpr forms::Color kLightYellow = forms::RGB(255, 255, 192);

bool Ticked(const forms::CheckBox& box) { return box.Value() == forms::vbChecked; }

// One SEND option: its name on the result line, the files it stages and
// those it sends (GROUPS stages PREP.TXT but leaves it to the exchange).
struct WholeTableOption {
  const char* name;
  const std::vector<std::string_view>* staged;
  std::vector<std::string_view> sent;
  bool press_ok;  // a message after each till that received it
};

// NEW\POS1\<file> copied over NEW\POS<till>\<file>, whole or not at all.
std::optional<std::string> StageWholeTable(const files::DataDirectory& data, int till, std::string_view file) {
  std::error_code error;
  const std::optional<std::filesystem::path> source = files::ResolvePlainFileName(WholeTableFolder(data), file);
  const std::optional<std::string> content = source ? files::ReadAll(*source, &error) : std::nullopt;
  if (!content) return "NEW\\POS1\\" + std::string(file) + " cannot be read";
  const std::filesystem::path folder = StagingFolder(data, till);
  if (!files::EnsureDirectory(folder, &error)) return folder.string() + ": " + error.message();
  const std::optional<std::filesystem::path> staged = files::ResolvePlainFileName(folder, file);
  const std::filesystem::path target = staged ? *staged : folder / std::string(file);
  if (!files::WriteFileAtomically(target, *content, &error)) return target.string() + ": " + error.message();
  return std::nullopt;
}

}  // namespace

void IRC::Generate(forms::CommandButton& key, bool (*write)(Till&, std::string*)) {
  if (!Allowed()) {
    MsgBox(kNoRightMessage);
    return;
  }
  std::string error;
  if (!write(*till_, &error)) {
    MsgBox("The transfer file could not be written: " + error);
    return;
  }
  key.SetEnabled(false);
}

void IRC::Command4_Click() { Generate(Command4, WritePluTable); }

void IRC::Command5_Click() { Generate(Command5, WriteGroupTables); }

void IRC::Command6_Click() { Generate(Command6, WriteClerkTable); }

void IRC::Command7_Click() {
  for (int j = 0; j <= kLastTarget - kFirstTarget; ++j) Label9(j).SetBackColor(forms::vbButtonFace);
  if (RefuseSend()) return;
  const std::vector<int> targets = TargetTills();
  const std::vector<std::pair<forms::CheckBox*, WholeTableOption>> options = {
      {&Check2, {"PLUs", &kPluFiles, {"PLU.TXT"}, true}},
      {&Check3, {"GROUPS", &kGroupFiles, {"GROUP.TXT", "GROUPB.TXT"}, true}},
      {&Check4, {"CLERKS", &kClerkFiles, {"CLERK.TXT"}, false}}};
  for (const auto& [check, option] : options) {
    if (Ticked(*check)) StageForTargets(*option.staged, targets);
  }
  for (const auto& [check, option] : options) {
    if (Ticked(*check)) SendOption(option.name, option.sent, targets, option.press_ok);
  }
  for (forms::CheckBox* check : {&Check2, &Check3, &Check4}) check->SetValue(forms::vbUnchecked);
}

// The refusals in their order; the first that applies is told.
bool IRC::RefuseSend() {
  std::string_view refusal;
  if (!Allowed()) {
    refusal = kNoRightMessage;
  } else if (!Ticked(Check2) && !Ticked(Check3) && !Ticked(Check4)) {
    refusal = "Please select an option to send...";
  } else if (Ticked(Check2) && Command4.Enabled()) {
    refusal = "Generate PLUs First....";
  } else if (Ticked(Check3) && Command5.Enabled()) {
    refusal = "Generate Groups First....";
  } else if (Ticked(Check4) && Command6.Enabled()) {
    refusal = "Generate Clerks First....";
  } else if (TargetTills().empty()) {
    refusal = "Please select POS to download to...";
  }
  if (!refusal.empty()) MsgBox(refusal);
  return !refusal.empty();
}

std::vector<int> IRC::TargetTills() const {
  std::vector<int> tills;
  for (int n = kFirstTarget; n <= kLastTarget; ++n) {
    if (Ticked(Check5(n - kFirstTarget))) tills.push_back(n);
  }
  return tills;
}

// What was staged for a ticked till is replaced by the whole table, whether
// the till is active or not.
void IRC::StageForTargets(const std::vector<std::string_view>& files, const std::vector<int>& targets) {
  for (int till : targets) {
    for (std::string_view file : files) {
      if (const std::optional<std::string> error = StageWholeTable(till_->data, till, file)) {
        MsgBox("POS " + std::to_string(till) + ": " + *error);
      }
    }
  }
}

void IRC::SendOption(const std::string& option, const std::vector<std::string_view>& files,
                     const std::vector<int>& targets, bool press_ok) {
  Frame4.SetVisible(true);
  Command8.SetEnabled(false);
  Command7.SetEnabled(false);
  for (int n = 1; n <= kLastTarget - 1; ++n) {
    Label38(n).SetCaption("");
    Label38(n).SetBackColor(kLightYellow);
  }
  try {
    for (const TillVisit& visit : ReplaceWithStagedFiles(*till_, targets, files)) {
      ShowTillOutcome(visit, option, press_ok);
    }
  } catch (const db::DbError& error) {
    MsgBox(std::string("The tills could not be read: ") + error.what());
  }
  // The panel can always be left.
  Command8.SetEnabled(true);
  Label38(0).SetCaption("DONE.....Press EXIT to continue");
}

// The till's line and its number's label: pink not active, red offline or
// failed, green received; a till to which nothing went keeps an empty line.
void IRC::ShowTillOutcome(const TillVisit& visit, const std::string& option, bool press_ok) {
  forms::Label& line = Label38(visit.till - 1);
  forms::Label& number = Label9(visit.till - kFirstTarget);
  const auto show = [&](const std::string& status, forms::Color colour) {
    line.SetCaption(status);
    line.SetBackColor(colour);
    number.SetBackColor(colour);
  };
  bool all_delivered = true;
  for (const TillDelivery& delivery : visit.files) {
    switch (delivery.outcome) {
      case DeliveryOutcome::kNotActive: return show("POS NOT ACTIVE", kPink);
      case DeliveryOutcome::kOffline: return show("POS IS ACTIVE BUT OFFLINE", kRed);
      case DeliveryOutcome::kFailed:
        show(SentFileStatus(delivery, StagedSend{}), kRed);
        ReportFailedCopy(*this, delivery);
        return;
      case DeliveryOutcome::kDelivered: break;
      default: all_delivered = false;
    }
  }
  if (!all_delivered) return;
  show(option + " COPIED SUCCESSFULLY", kGreen);
  if (press_ok) MsgBox("Press OK to continue...");
}

void IRC::Command8_Click() {
  Label38(0).SetCaption("PLEASE WAIT");
  Command7.SetEnabled(true);
  Frame4.SetVisible(false);
}
