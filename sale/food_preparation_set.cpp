// Showing one food-preparation set on the choice keys of the "FOOD
// PREPARATION" frame: the set's name in the caption, a key per choice.

#include "app/form1.h"
#include "common/veldo_tables.h"
#include "platform/basic/text_compare.h"

namespace {

constexpr int kChoiceKeys = 20;

// A choice holding "NONE" in any letter case stands for no choice.
bool IsNoChoice(std::string_view text) {
  return basic::UCase(text).find("NONE") != std::string::npos;
}

}  // namespace

void Form1::ShowPreparationSet(int set_number) {
  db::Recordset sets = till().veldo().OpenRecordset(kPrepTable);
  // Sets are rows by position. A set the table does not hold has no
  // choices to offer: the frame closes as after the last set.
  if (set_number < 1 || sets.RecordCount() < set_number) {
    Frame4.SetVisible(false);
    state().prep_counter = 5;
    return;
  }
  sets.SetAbsolutePosition(set_number - 1);
  Frame4.SetCaption("Choose  " + sets.Field("prep_name").ToString());
  for (int key = 0; key < kChoiceKeys; ++key) {
    const std::string choice = sets.Field("choice" + std::to_string(key + 1)).ToString();
    Command38[key].SetCaption(IsNoChoice(choice) ? "" : choice);
  }
}
