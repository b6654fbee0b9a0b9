/*
 * Turns the PLU form's numbered controls into indexed lookups and collects groups of them for the
 * handlers. It also reads check boxes and Yes/No fields, and builds an id-to-name map from a
 * database table. The box getters take k from 1 (KitchenOption takes kp from 0) and index with
 * std::array::at, so a number out of range throws std::out_of_range.
 */
#include "catalogue/plu_form_parts.h"

#include <array>


namespace plu_form_parts {

// The text must equal "True" exactly; any other text, such as "true", reads as false.
bool IsTrue(const basic::Variant& field) { return field.ToString() == "True"; }

bool Ticked(const forms::CheckBox& box) { return box.Value() == forms::vbChecked; }

void SetTicked(forms::CheckBox& box, bool ticked) { box.SetValue(ticked ? forms::vbChecked : forms::vbUnchecked); }

void SelectAllOf(forms::Control& control) {
  // A control of any other type is left as it is.
  if (control.Type() == forms::ControlType::TextBox) static_cast<forms::TextBox&>(control).SelectAll();
  if (control.Type() == forms::ControlType::ComboBox) static_cast<forms::ComboBox&>(control).SelectAll();
}

forms::TextBox& LinkBox(PLU& form, int k) {
  const std::array boxes = {&form.combo_plu1, &form.combo_plu2, &form.combo_plu3,
                            &form.combo_plu4, &form.combo_plu5, &form.combo_plu6};
  return *boxes.at(static_cast<std::size_t>(k - 1));
}

forms::TextBox& LinkQuantityBox(PLU& form, int k) {
  const std::array boxes = {&form.combo_qty1, &form.combo_qty2, &form.combo_qty3,
                            &form.combo_qty4, &form.combo_qty5, &form.combo_qty6};
  return *boxes.at(static_cast<std::size_t>(k - 1));
}

forms::TextBox& UnitBox(PLU& form, int k) {
  const std::array boxes = {&form.unit1, &form.unit2, &form.unit3, &form.unit4, &form.unit5};
  return *boxes.at(static_cast<std::size_t>(k - 1));
}

forms::TextBox& BreakdownNameBox(PLU& form, int k) {
  const std::array boxes = {&form.Text9, &form.Text10, &form.Text11, &form.Text12, &form.Text13};
  return *boxes.at(static_cast<std::size_t>(k - 1));
}

// kp counts from 0: KitchenOption(form, 0) is Option1, which the layout captions NONE.
forms::OptionButton& KitchenOption(PLU& form, int kp) {
  const std::array options = {&form.Option1, &form.Option2, &form.Option3,
                              &form.Option4, &form.Option5, &form.Option6};
  return *options.at(static_cast<std::size_t>(kp));
}

std::vector<forms::Control*> LinkKindControls(PLU& form) {
  return {&form.Label44, &form.Option7, &form.Label46, &form.Option8};
}

std::vector<forms::Control*> RestrictedControls(PLU& form) {
  std::vector<forms::Control*> controls = {
      &form.Text2,    &form.Combo1,   &form.Combo2,   &form.Text4,        &form.Text5,        &form.Text6,
      &form.Text17,   &form.Text18,   &form.stklink,  &form.subtract,     &form.DELETE,       &form.BUTTON_COL,
      &form.NEW_ITEM, &form.Check2,   &form.Option7,  &form.Option8,      &form.Check1,       &form.PRESET,
      &form.VAT,      &form.stkchkbox, &form.scale_check, &form.Scale_used, &form.reference,   &form.Text14,
      &form.Price_option, &form.Weight_option, &form.Command3, &form.Combo3, &form.Combo4,    &form.Combo5,
      &form.Combo6};
  // Each pass adds a link box, its quantity box and one kitchen option, so k = 1 adds combo_plu1,
  // combo_qty1 and Option1; with the 31 listed controls and the 5 breakdown names, the list holds
  // 31 + 18 + 5 = 54.
  for (int k = 1; k <= 6; ++k) {
    controls.push_back(&LinkBox(form, k));
    controls.push_back(&LinkQuantityBox(form, k));
    controls.push_back(&KitchenOption(form, k - 1));
  }
  for (int k = 1; k <= 5; ++k) controls.push_back(&BreakdownNameBox(form, k));
  return controls;
}

std::map<int, std::string> NamesById(db::Database& database, std::string_view table, const std::string& id_field,
                                     const std::string& name_field) {
  std::map<int, std::string> names;
  // The two fields are requested in this order, so row[0] is the id and row[1] the name.
  for (const db::FieldRow row : database.ReadFields(table, {id_field, name_field})) {
    // Rows with a null id are skipped. emplace keeps an id already present, so a later row with
    // the same id changes nothing.
    if (row[0].IsNull()) continue;
    names.emplace(static_cast<int>(row[0].ToLong()), row[1].ToString());
  }
  return names;
}

}  // namespace plu_form_parts
