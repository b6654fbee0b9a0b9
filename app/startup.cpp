/*
 * Runs the till's start as a chain. Start takes the lock and makes the splash; the splash's
 * callback makes the agreement, and the agreement's callback makes the sale screen. Each form is
 * kept in its own pointer, so it lives until the program object goes.
 */
#include "app/startup.h"

#include "app/single_copy.h"
#include "platform/forms/user_input.h"

TillProgram::TillProgram(forms::Application& app, Till& till, db::OpenOptions database_options)
    : app_(app), till_(till), database_options_(database_options) {}

TillProgram::~TillProgram() {
  // The sale screen may still reach the others' objects while it goes.
  sale_screen_.reset();
  agreement_.reset();
  splash_.reset();
}

void TillProgram::Start() {
  if (const std::optional<LockRefusal> refusal = LockDataDirectory(till_)) {
    app_.MsgBox(refusal->prompt, refusal->buttons);
    // A refused lock sets end_requested, so Running turns false at once and no form is made.
    till_.end_requested = true;
    return;
  }
  splash_ = std::make_unique<frmSplash>(app_, till_.data, [this] { ShowAgreement(); });
  splash_->Show();
}

void TillProgram::ShowAgreement() {
  agreement_ = std::make_unique<Dialog>(app_, till_, [this] { ShowSaleScreen(); }, database_options_);
  agreement_->Show();
}

void TillProgram::ShowSaleScreen() {
  // A maker set through MakeSaleScreenWith builds the sale screen instead of a plain Form1.
  sale_screen_ = make_sale_screen_ ? make_sale_screen_(app_, till_) : std::make_unique<Form1>(app_, till_);
  sale_screen_->Show();
}

bool TillProgram::AcceptAgreement() {
  if (!agreement_ || !agreement_->Visible()) return false;
  return forms::ClickControl(agreement_->OKButton);
}

// Turns false as soon as end_requested is set, even with forms still loaded.
bool TillProgram::Running() const { return !till_.end_requested && app_.AnyFormLoaded(); }
