#include "backoffice/clerk_setup.h"

#include <exception>

#include "app/clerk_passwords.h"
#include "backoffice/clerk_right.h"
#include "backoffice/field_entry.h"
#include "backoffice/send_staged_transfers.h"
#include "backoffice/table_rows.h"
#include "common/password_hash.h"
#include "exchange/clerk_transfer_line.h"
#include "exchange/transfer_staging.h"
#include "platform/basic/utf8.h"
#include "platform/basic/val.h"

namespace {

constexpr std::size_t kNameLength = 10;
constexpr std::size_t kLoginPasswordLength = 4;
constexpr int kFirstClerk = 1;
constexpr int kLastClerk = 99;

bool LongerThan(const std::string& text, std::size_t characters) {
  return basic::LeftChars(text, characters) != text;
}

bool AllDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

bool Ticked(const forms::CheckBox& box) { return box.Value() == forms::vbChecked; }

}  // namespace

CLERK::CLERK(forms::Application& app, Till& till) : Form(app, "CLERK"), till_(&till) {
  SetDesignValues();
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command6.Click = [this] { Command6_Click(); };
  Text2.Change = [this] { Text2_Change(); };
  Text3.Change = [this] { Text3_Change(); };
  for (forms::TextBox* box : {&Text2, &Text3, &Text1}) {
    box->KeyPress = [this](int& key_ascii) { EntryBox_KeyPress(key_ascii); };
  }
}

void CLERK::Form_Load() {
  clerk_change = false;
  clerks_.emplace(OpenClerkTable(till_->media()));
  if (clerks_->Eof()) return;
  clerks_->MoveNext();  // past clerk 0
  if (clerks_->Eof()) clerks_->MovePrevious();
  ShowClerkRecord();
}

bool CLERK::HasCurrentClerk() const {
  return clerks_ && !clerks_->Eof() && !clerks_->Bof() && clerks_->Field("clerknum").ToLong() != 0;
}

// A change still in the boxes is written, checked and staged as SAVE does,
// before another clerk is brought up; a refused one keeps the form here.
void CLERK::Command2_Click() {
  if (!clerks_ || (ChangedSinceShown() && !SaveClerk())) return;
  clerks_->MovePrevious();
  if (clerks_->Bof()) clerks_->MoveNext();
  if (!clerks_->Eof() && clerks_->Field("clerknum").ToLong() == 0) clerks_->MoveNext();
  if (clerks_->Eof()) clerks_->MovePrevious();
  ShowClerkRecord();
}

void CLERK::Command3_Click() {
  if (!clerks_ || (ChangedSinceShown() && !SaveClerk())) return;
  clerks_->MoveNext();
  if (clerks_->Eof()) clerks_->MovePrevious();
  ShowClerkRecord();
}

void CLERK::Command1_Click() { SaveClerk(); }

// A change still in the boxes is saved first; a refused one is told and
// dropped, so the form can always be left.
void CLERK::Command6_Click() {
  if (ChangedSinceShown()) SaveClerk();
  if (till_->state.pos_number == 1 && clerk_change) {
    SendStagedTransfers(*this, *till_, Frame4, Label38, kClerkFile, clerk_change);
  }
  Unload();
}

void CLERK::ShowClerkRecord() {
  if (!HasCurrentClerk()) return;
  Label14.SetCaption(clerks_->Field("clerknum").ToString());
  // A stored name over the limit is put right by the name rule as it is
  // shown, and written with the next save.
  shown_name_ = clerks_->Field("clerk_name").ToString();
  Text2.SetText(shown_name_);
  for (std::size_t i = 0; i < kClerkRightBoxes; ++i) {
    const bool granted = IsYes(*clerks_, kClerkRightBoxList[i].field);
    Check1(static_cast<int>(i)).SetValue(granted ? forms::vbChecked : forms::vbUnchecked);
    shown_rights_[i] = granted;
  }
  // Stored passwords are never shown: an empty box keeps them.
  Text3.SetText("");
  Text1.SetText("");
}

bool CLERK::ChangedSinceShown() const {
  if (!HasCurrentClerk()) return false;
  if (Text2.Text() != shown_name_ || !Text3.Text().empty() || !Text1.Text().empty()) return true;
  for (std::size_t i = 0; i < kClerkRightBoxes; ++i) {
    if (Ticked(Check1(static_cast<int>(i))) != shown_rights_[i]) return true;
  }
  return false;
}

void CLERK::Text2_Change() {
  if (!LongerThan(Text2.Text(), kNameLength)) return;
  MsgBox("Clerk Name must be 10 characters or smaller...");
  Text2.SetText("CASHIER");
  Text2.TrySetFocus();
}

// An over-long password is refused, never replaced by a built-in one: the
// box is emptied, so the stored password stays.
void CLERK::Text3_Change() {
  if (!LongerThan(Text3.Text(), kLoginPasswordLength)) return;
  MsgBox("Login Password must be 4 characters or smaller...");
  Text3.SetText("");
  Text3.TrySetFocus();
}

void CLERK::EntryBox_KeyPress(int& key_ascii) {
  if (key_ascii != kEnterKey) return;
  key_ascii = 0;
  MoveOnAndSelect(*this);
}

bool CLERK::SaveClerk() {
  if (!HasCurrentClerk() || RefuseSave() || !WriteClerk()) return false;
  shown_name_ = Text2.Text();
  for (std::size_t i = 0; i < kClerkRightBoxes; ++i) shown_rights_[i] = Ticked(Check1(static_cast<int>(i)));
  Text3.SetText("");
  Text1.SetText("");
  if (till_->state.pos_number != 1) return true;
  clerk_change = true;
  const StagingResult staged = StageQueuedTransfers(till_->data, till_->media());
  if (!staged.ok) MsgBox("The change could not be staged for the other tills yet: " + staged.error);
  return true;
}

bool CLERK::RefuseSave() {
  if (!LoggedOnClerkHolds(*till_, "clerk_access")) {
    MsgBox(kNoRightMessage);
    return true;
  }
  const long number = clerks_->Field("clerknum").ToLong();
  if (number < kFirstClerk || number > kLastClerk) {
    MsgBox("Clerk Number must be between 1 and 99...");
    return true;
  }
  return RefuseLoginPassword() || RefuseAuthorizationPassword();
}

// The login password is also the number a clerk card carries: digits only,
// and no other clerk's, or a card would log on the wrong clerk.
bool CLERK::RefuseLoginPassword() {
  const std::string typed = Text3.Text();
  if (typed.empty()) return false;
  std::string_view refusal;
  if (!AllDigits(typed)) {
    refusal = "Login Password must be a number of 1 to 4 digits...";
  } else if (LongerThan(typed, kLoginPasswordLength)) {
    refusal = "Login Password must be 4 characters or smaller...";
  } else if (LoginPasswordOfAnotherClerk(typed)) {
    refusal = "Login Password is already used by another clerk or card...";
  } else {
    return false;
  }
  MsgBox(refusal);
  Text3.SetText("");
  Text3.TrySetFocus();
  return true;
}

bool CLERK::RefuseAuthorizationPassword() {
  const std::string typed = Text1.Text();
  if (typed.empty() || AllDigits(typed)) return false;
  MsgBox("Authorization Password must be a number...");
  Text1.SetText("");
  Text1.TrySetFocus();
  return true;
}

bool CLERK::LoginPasswordOfAnotherClerk(const std::string& typed) {
  const std::string password = ClerkPasswordText(typed);
  const long own_number = clerks_->Field("clerknum").ToLong();
  db::Recordset others = OpenClerkTable(till_->media());
  for (; !others.Eof(); others.MoveNext()) {
    if (others.Field("clerknum").ToLong() == own_number) continue;
    const basic::Variant stored = others.Field("clerk_pass");
    if (!stored.IsNull() && PasswordMatches(stored.ToString(), password)) return true;
  }
  return false;
}

// The row and its line for the other tills go in one transaction: both or
// neither.
bool CLERK::WriteClerk() {
  try {
    db::Transaction transaction(till_->media());
    clerks_->Edit();
    clerks_->SetField("clerk_name", Text2.Text());
    if (!Text3.Text().empty()) clerks_->SetField("clerk_pass", HashPassword(ClerkPasswordText(Text3.Text())));
    // A supervisor password of 0 authorises nothing: it is taken as none.
    if (!Text1.Text().empty()) {
      const bool none = basic::Val(Text1.Text()) == 0;
      clerks_->SetField("pass_auth", none ? std::string() : HashPassword(Text1.Text()));
    }
    for (std::size_t i = 0; i < kClerkRightBoxes; ++i) {
      clerks_->SetField(kClerkRightBoxList[i].field, Ticked(Check1(static_cast<int>(i))));
    }
    clerks_->Update();
    if (till_->state.pos_number == 1) StageClerk();
    transaction.Commit();
    return true;
  } catch (const std::exception& error) {
    if (clerks_->editMode() != db::EditMode::None) clerks_->CancelUpdate();
    MsgBox(std::string("The clerk could not be saved: ") + error.what());
    return false;
  }
}

void CLERK::StageClerk() { QueueTransferRecord(till_->media(), kClerkFile, ClerkTransferLine(*clerks_)); }

void ShowClerkSetup(forms::Application& app, Till& till) {
  CLERK form(app, till);
  form.Show(forms::vbModal);
}
