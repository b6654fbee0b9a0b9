// The clerk editor: steps through the clerk rows (clerk 0 is never shown)
// and edits each clerk's name, both passwords and access rights. Passwords
// are kept only as hashes and never shown: an empty password box keeps the
// stored one. On the master till each saved clerk is staged for the other
// tills (CLERK.TXT) and sent when the form is left. The editor never adds or
// deletes a clerk.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/till.h"
#include "platform/db/recordset.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

// One access right on the form: its field and its caption.
struct ClerkRightBox {
  std::string_view field;
  std::string_view caption;
};

inline constexpr std::size_t kClerkRightBoxes = 21;
inline constexpr std::string_view kClerkFile = "CLERK.TXT";

// In the order of the form: the left column top to bottom, then the right.
extern const std::array<ClerkRightBox, kClerkRightBoxes> kClerkRightBoxList;

class CLERK : public forms::Form {
 public:
  CLERK(forms::Application& app, Till& till);

  forms::Label Label13{*this, "Label13"};  // "Clerk Number"
  forms::Label Label14{*this, "Label14"};  // clerknum
  forms::Label Label15{*this, "Label15"};  // "Clerk Name"
  forms::TextBox Text2{*this, "Text2"};    // clerk_name
  forms::Label Label16{*this, "Label16"};  // "Login Password"
  forms::TextBox Text3{*this, "Text3"};    // clerk_pass (the number a clerk card carries too)
  forms::Label Label17{*this, "Label17"};  // "Authorization Password"
  forms::TextBox Text1{*this, "Text1"};    // pass_auth
  // The rights, box i with caption i, in the order of kClerkRightBoxList.
  forms::ControlArray<forms::CheckBox> Check1{*this, "Check1", {{0, 20}}};
  forms::ControlArray<forms::Label> Label1{*this, "Label1", {{0, 20}}};
  forms::CommandButton Command2{*this, "Command2"};  // PREVIOUS
  forms::CommandButton Command3{*this, "Command3"};  // NEXT
  forms::CommandButton Command1{*this, "Command1"};  // SAVE
  forms::CommandButton Command6{*this, "Command6"};  // EXIT
  forms::Frame Frame4{*this, "Frame4"};              // FILE TRANSFER
  forms::ControlArray<forms::Label> Label38{*this, "Label38", {{0, 7}}};

  // A clerk was saved on the master till since the form opened: the staged
  // file waits to be sent at EXIT.
  bool clerk_change = false;

 protected:
  void Form_Load() override;

 private:
  void SetDesignValues();
  void SetTabOrder();
  void Command2_Click();  // PREVIOUS
  void Command3_Click();  // NEXT
  void Command1_Click();  // SAVE
  void Command6_Click();  // EXIT
  void Text2_Change();
  void Text3_Change();
  void EntryBox_KeyPress(int& key_ascii);

  void ShowClerkRecord();
  bool HasCurrentClerk() const;
  bool ChangedSinceShown() const;
  // The steps of SAVE: the checks in their order (the first failure is told
  // and nothing is stored), then the row and its line for the other tills
  // in one transaction. False when nothing was stored.
  bool SaveClerk();
  bool RefuseSave();
  bool RefuseLoginPassword();
  bool RefuseAuthorizationPassword();
  bool LoginPasswordOfAnotherClerk(const std::string& typed);
  bool WriteClerk();
  void StageClerk();

  Till* till_;
  std::optional<db::Recordset> clerks_;  // Data1
  std::string shown_name_;
  std::array<bool, kClerkRightBoxes> shown_rights_{};
};

void ShowClerkSetup(forms::Application& app, Till& till);
