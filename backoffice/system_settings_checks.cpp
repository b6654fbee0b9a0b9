// The checks of UPDATE / EXIT, in their order: the first that fails is told,
// its box is set back and takes the focus, and the handler ends.
#include <cmath>

#include "backoffice/system_settings.h"
#include "platform/basic/val.h"

namespace {

constexpr double kLatestTime = 2400;

bool Numeric(const forms::TextBox& box) { return basic::IsNumeric(box.Text()); }
double Value(const forms::TextBox& box) { return basic::Val(box.Text()); }
bool Outside(const forms::TextBox& box, double low, double high) {
  return Value(box) < low || Value(box) > high;
}
bool Whole(const forms::TextBox& box) { return Value(box) == std::floor(Value(box)); }
// The fields behind these boxes keep whole numbers: a fraction would be
// stored rounded, as a figure nobody typed.
bool WholeNumber(const forms::TextBox& box) { return Numeric(box) && Whole(box); }

// A time of day HHMM that the sale screen's happy-hour switch can read: a
// whole number whose minutes are below 60.
bool IsTimeOfDay(const forms::TextBox& box) {
  return WholeNumber(box) && std::fmod(Value(box), 100) < 60;
}

}  // namespace

bool SystemSettings::Refuse(forms::TextBox& box, std::string_view message, const std::string& reset) {
  MsgBox(message);
  box.SetText(reset);
  box.TrySetFocus();
  return true;
}

bool SystemSettings::RefuseRowOneEntries() {
  constexpr std::string_view kPortMessage = "Com Port Number must be between 1 and 16....";
  if (!WholeNumber(Text1) || Outside(Text1, 1, 20)) {
    return Refuse(Text1, "Pos Number must be between 1 and 20....", std::to_string(ecr_id));
  }
  if (!WholeNumber(Text24) || Outside(Text24, 0, 16)) return Refuse(Text24, kPortMessage, "0");
  if (!WholeNumber(Disc1) || Outside(Disc1, 0, 100)) return Refuse(Disc1, "Invalid % 1 Discount value....", "5");
  if (!WholeNumber(Disc2) || Outside(Disc2, 0, 100)) return Refuse(Disc2, "Invalid % 2 Discount value....", "10");
  if (!Numeric(Text25)) return Refuse(Text25, "Invalid Rounding value....", "5");
  if (!WholeNumber(Text29) || Outside(Text29, 0, 99999)) {
    return Refuse(Text29, "Value must be between 1 & 99999...defaulting to 1", "1");
  }
  if (Value(Text25) != 0 && Value(Text25) != 5 && Value(Text25) != 10) {
    return Refuse(Text25, "Invalid Rounding value.... valid values are 0....5....10", "5");
  }
  if (!WholeNumber(Text26) || Outside(Text26, 0, 16)) return Refuse(Text26, kPortMessage, "0");
  if (Value(Text24) != 0 && Value(Text26) == Value(Text24)) {
    return Refuse(Text26, "COM PORT numbers cannot be the same for Scale and Display....disabling scale port", "0");
  }
  return false;
}

// The VAT rate and the receipt number are numbers too: checked before
// anything is stored, after the checks above. A receipt number left as it
// was loaded is the till's own, also one above 99999 that an older data
// directory reached: refusing it would keep the form from being left.
bool SystemSettings::RefuseMyEntries() {
  if (!Numeric(Text2) || Outside(Text2, 0, 100)) return Refuse(Text2, "Invalid VAT Rate....", loaded_vat_);
  if (Text3.Text() != loaded_receipt_number_ && (!WholeNumber(Text3) || Outside(Text3, 0, 99999))) {
    return Refuse(Text3, "Invalid Receipt Number....", loaded_receipt_number_);
  }
  return false;
}

// Sunday to Saturday, START before END; the first refused box is set to 0.
bool SystemSettings::RefuseHappyHour() {
  constexpr std::string_view kTimeMessage =
      "Please Enter Correct format for time....also remember End Time must be greater than Start Time";
  for (std::size_t day = 0; day < kWeekdays; ++day) {
    forms::TextBox& start = *StartBoxes()[day];
    forms::TextBox& end = *EndBoxes()[day];
    const bool start_refused = !IsTimeOfDay(start) || Outside(start, 0, kLatestTime) || Value(end) < Value(start);
    const bool end_refused = !IsTimeOfDay(end) || Outside(end, 0, kLatestTime) || Value(end) < Value(start);
    forms::TextBox* refused = start_refused ? &start : end_refused ? &end : nullptr;
    if (refused == nullptr) continue;
    MsgBox(kTimeMessage);
    refused->SetText("0");
    return true;
  }
  return false;
}
