/*
 * Lets a clerk pick the label printer. Loading fills List1 with the printers that till_->printer
 * lists and shows the stored media.label_prn_name. A double-click or Enter writes the chosen name
 * back to the first media row. Data1 stays open from load to close, so each store edits the row
 * that Form_Load showed.
 */
#include "labels/barcode_label.h"

#include "backoffice/clerk_right.h"
#include "common/media_tables.h"

Barcode_label::Barcode_label(forms::Application& app, Till& till) : Form(app, "Barcode_label"), till_(&till) {
  SetDesignValues();
  List1.DblClick = [this] { List1_DblClick(); };
  List1.KeyPress = [this](int& key_ascii) { List1_KeyPress(key_ascii); };
}

void Barcode_label::Form_Load() {
  Data1.emplace(till_->media().OpenRecordset(kMediaTable));
  Data1->MoveFirst();
  List1.AddItems(till_->printer.Printers());
  const basic::Variant name = Data1->Field("label_prn_name");
  Label2.SetCaption(name.IsNull() ? std::string() : name.ToString());
}

// Stores the name as the list shows it; the receipt printer stays as it is.
void Barcode_label::List1_DblClick() {
  // With no entry chosen the index is -1 and nothing is stored.
  if (List1.ListIndex() < 0) return;
  if (!LoggedOnClerkHolds(*till_, "system_access")) {
    MsgBox(kNoRightMessage);
    return;
  }
  const std::string chosen = List1.Text();
  Data1->MoveFirst();
  Data1->Edit();
  Data1->SetField("label_prn_name", chosen);
  Data1->Update();
  Label2.SetCaption(chosen);
}

void Barcode_label::List1_KeyPress(int& key_ascii) {
  if (key_ascii != 13) return;
  // Zeroing key_ascii consumes the Enter; then it stores exactly as a double-click does.
  key_ascii = 0;
  List1_DblClick();
}

void ShowBarcodeLabel(forms::Application& app, Till& till) {
  Barcode_label form(app, till);
  form.Show(forms::vbModal);
}
