/*
 * A form for editing the captions held in one row of the modifier table. Each box maps by index to
 * a field, Modifier1 and onward. On load the boxes are filled from the table's current row, if
 * there is one. UPDATE checks the clerk's right, puts every caption in upper case, cuts it to
 * length, writes the row (adding it when the table is empty) and closes the form.
 */
#include "catalogue/modifier_editor.h"

#include <string>

#include "backoffice/clerk_right.h"
#include "backoffice/field_entry.h"
#include "backoffice/form_keys.h"
#include "common/veldo_tables.h"
#include "platform/basic/text_compare.h"
#include "platform/basic/utf8.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

namespace {

// Each caption is cut to this many characters before it is stored.
constexpr std::size_t kCaptionLength = 20;

// Index 0 gives "Modifier1" and index 4 gives "Modifier5".
std::string FieldOf(std::size_t index) { return "Modifier" + std::to_string(index + 1); }

}  // namespace

MODIFIERS::MODIFIERS(forms::Application& app, Till& till) : Form(app, "MODIFIERS"), till_(&till) {
  SetDesignValues();
  for (forms::TextBox* box : Boxes()) {
    // Every box shares one handler, each capturing its own box.
    box->KeyPress = [this, box](int& key_ascii) { Text_KeyPress(*box, key_ascii); };
  }
  Update.Click = [this] { Update_Click(); };
}

void MODIFIERS::Form_Load() {
  db::Recordset modifiers = till_->veldo().OpenRecordset(kModifierTable);
  // An empty table leaves every box blank.
  if (!modifiers.Eof()) {
    for (std::size_t i = 0; i < Boxes().size(); ++i) Boxes()[i]->SetText(modifiers.Field(FieldOf(i)).ToString());
  }
  SelectFocusedBox(*this);
}

void MODIFIERS::Text_KeyPress(forms::TextBox& box, int& key_ascii) {
  if (key_ascii != kEnterKey) return;
  key_ascii = 0;
  box.SetText(basic::UCase(box.Text()));
  MoveOnAndSelect(*this);
}

void MODIFIERS::Update_Click() {
  // Without the right the form closes and nothing is stored.
  if (!LoggedOnClerkHolds(*till_, "modifier_access")) {
    MsgBox(kNoRightMessage);
    Unload();
    return;
  }
  // The captions are normalised in the boxes themselves, so a failed write still leaves them in
  // upper case and cut.
  for (forms::TextBox* box : Boxes()) {
    std::string text = basic::UCase(box->Text());
    // An empty caption is kept as one blank, as the sale screen's keys expect.
    if (text.empty()) text = " ";
    box->SetText(basic::LeftChars(text, kCaptionLength));
  }
  try {
    db::Recordset modifiers = till_->veldo().OpenRecordset(kModifierTable);
    // An empty table gets a new row; otherwise the current row is overwritten.
    if (modifiers.Eof()) {
      modifiers.AddNew();
    } else {
      modifiers.Edit();
    }
    for (std::size_t i = 0; i < Boxes().size(); ++i) modifiers.SetField(FieldOf(i), Boxes()[i]->Text());
    modifiers.Update();
  } catch (const db::DbError& error) {
    MsgBox(std::string("The modifiers could not be stored: ") + error.what());
    return;
  }
  MsgBox("Database updated successfully...");
  Text1.TrySetFocus();
  Unload();
}

void MODIFIERS::SetDesignValues() {
  SetCaption("Modifiers");
  SetControlBox(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  Move(0, 0, 6030, 4950);
  const std::array<forms::Label*, 5> labels = {&Label1, &Label2, &Label3, &Label4, &Label5};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const int top = 360 + 600 * static_cast<int>(i);
    labels[i]->SetCaption("Modifier " + std::to_string(i + 1));
    labels[i]->Move(360, top, 1335, 315);
    Boxes()[i]->Move(1800, top, 3735, 375);
  }
  StyleFormKey(Update, "UPDATE / EXIT", 9.75f);
  Update.Move(1800, 3600, 2535, 855);
}

void ShowModifierEditor(forms::Application& app, Till& till) {
  MODIFIERS form(app, till);
  form.Show(forms::vbModal);
}
