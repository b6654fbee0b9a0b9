// Small helpers of the product editor's handlers: the form's numbered boxes
// by number, the control groups its rules switch together, and the readings
// of check boxes and Yes/No fields.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/plu_form.h"

namespace plu_form_parts {

// A Yes/No field reads "True".
bool IsTrue(const basic::Variant& field);
bool Ticked(const forms::CheckBox& box);
void SetTicked(forms::CheckBox& box, bool ticked);
// Selects the whole text of a text box or a combo box's edit line.
void SelectAllOf(forms::Control& control);

// combo_plu1 .. combo_plu6, combo_qty1 .. combo_qty6, unit1 .. unit5,
// Text9 .. Text13, and the kitchen printer option of printer 0 .. 5.
forms::TextBox& LinkBox(PLU& form, int k);
forms::TextBox& LinkQuantityBox(PLU& form, int k);
forms::TextBox& UnitBox(PLU& form, int k);
forms::TextBox& BreakdownNameBox(PLU& form, int k);
forms::OptionButton& KitchenOption(PLU& form, int kp);

// Label44, Option7, Label46 and Option8: shown while the links are on.
std::vector<forms::Control*> LinkKindControls(PLU& form);
// What a clerk without the full PLU right may not touch.
std::vector<forms::Control*> RestrictedControls(PLU& form);

// The name of each id in a table of numbered rows; the first row of an id wins.
std::map<int, std::string> NamesById(db::Database& database, std::string_view table, const std::string& id_field,
                                     const std::string& name_field);

}  // namespace plu_form_parts
