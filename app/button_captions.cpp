// The sale screen's keys and settings from BUTTONS.INF and CONFIG.INI,
// applied once when the screen loads.
#include <array>
#include <optional>
#include <string>

#include "app/config_scans.h"
#include "app/form1.h"
#include "common/button_table.h"
#include "common/config_file.h"
#include "platform/forms/text_utf8.h"

namespace {

// How a label changes a key's font: most keys shrink to 9 points for a
// label of more than 5 characters, CASH to 11 points for one of more than
// 14, and the EAT IN to PRICE O/R keys keep theirs.
enum class FontRule { kNine, kEleven, kKeep };

struct KeyBinding {
  int record;
  forms::CommandButton Form1::*key;
  FontRule font;
};

constexpr std::array<KeyBinding, 32> kKeys = {{
    {1, &Form1::Correction, FontRule::kNine},
    {2, &Form1::Command6, FontRule::kNine},
    {3, &Form1::Refund1, FontRule::kNine},
    {4, &Form1::Command8, FontRule::kNine},
    {5, &Form1::buffprint, FontRule::kNine},
    {6, &Form1::Command40, FontRule::kNine},
    {7, &Form1::Command20, FontRule::kNine},
    {8, &Form1::CancelSale, FontRule::kNine},
    {9, &Form1::Command24, FontRule::kNine},
    {10, &Form1::Command9, FontRule::kNine},
    {11, &Form1::PO, FontRule::kNine},
    {12, &Form1::Command11, FontRule::kNine},
    {13, &Form1::Voucher, FontRule::kNine},
    {14, &Form1::CreditCard, FontRule::kNine},
    {15, &Form1::Cash, FontRule::kEleven},
    {16, &Form1::Command36, FontRule::kKeep},
    {17, &Form1::Command37, FontRule::kKeep},
    {18, &Form1::Command14, FontRule::kKeep},
    {19, &Form1::Command27, FontRule::kKeep},
    {20, &Form1::Command25, FontRule::kKeep},
    {21, &Form1::EFT, FontRule::kNine},
    {22, &Form1::tip, FontRule::kNine},
    {23, &Form1::Command10, FontRule::kNine},
    {24, &Form1::Command23, FontRule::kNine},
    {25, &Form1::Command19, FontRule::kNine},
    {26, &Form1::Command3, FontRule::kNine},
    {50, &Form1::disc1, FontRule::kNine},
    {51, &Form1::disc2, FontRule::kNine},
    {52, &Form1::Command48, FontRule::kNine},
    {53, &Form1::disc3, FontRule::kNine},
    {54, &Form1::Command18, FontRule::kNine},
    {55, &Form1::storage, FontRule::kNine},
}};

// The percentage keys show their discount when the shop gave them no label.
bool IsPercentKey(int record) { return record == 50 || record == 51; }

void ApplyRecord(const ButtonRecord& record, const KeyBinding& binding, forms::CommandButton& key) {
  // No record switches a key on: that is the flags' and the screen's job.
  if (record.enabled == 0) key.SetEnabled(false);
  if (record.has_label()) {
    const int length = forms::CharCount(record.label);
    if (binding.font == FontRule::kNine && length > 5) key.SetFontSize(9);
    if (binding.font == FontRule::kEleven && length > 14) key.SetFontSize(11);
    key.SetCaption(record.label);
  } else if (IsPercentKey(binding.record)) {
    key.SetCaption(" - " + key.Tag() + "%");
  }
}

}  // namespace

void Form1::ApplyButtonTable() {
  ApplyKeyRecords();
  ApplyConfigLines();
  ApplyTabKind();
}

// A missing file leaves every key as designed; so does a record the file
// lacks or cannot be read.
void Form1::ApplyKeyRecords() {
  const std::optional<ButtonTable> table = ReadButtonTable(till().data);
  if (!table) return;
  for (const KeyBinding& binding : kKeys) {
    const std::size_t index = static_cast<std::size_t>(binding.record) - 1;
    if (index >= table->size() || !(*table)[index]) continue;
    ApplyRecord(*(*table)[index], binding, this->*binding.key);
  }
}

// Every POSUPDATE and LOGO line acts in file order, so the last one decides.
void Form1::ApplyConfigLines() {
  const std::optional<std::vector<ConfigEntry>> entries = ReadConfigEntries(till().data);
  if (!entries) return;
  if (std::optional<int> interval = ExchangeTimerInterval(*entries)) Timer1.SetInterval(*interval);
  if (std::optional<std::string> logo = LastLogoValue(*entries)) {
    SetCaption(*logo + "        " + Tag());
  }
}

// TABLE wins when both are set.
void Form1::ApplyTabKind() {
  if (ReadConfigValue(till().data, "ROOM_FUNCTION") == "YES") Command14.SetTag("ROOM");
  if (ReadConfigValue(till().data, "TABLE_FUNCTION") == "YES") Command14.SetTag("TABLE");
}
