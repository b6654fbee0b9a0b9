// The communications form of the master till: which tills take part and at
// which address each is reached (the irc table), which of them answer, the
// whole-table transfer set written into NEW\POS1\ (GENERATE), and that set
// sent to the tills ticked (SEND), replacing what waits for them.
#pragma once

#include <string>
#include <vector>

#include "app/till.h"
#include "exchange/staged_delivery.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

class IRC : public forms::Form {
 public:
  IRC(forms::Application& app, Till& till);

  // The tills: row i + 1 of the irc table is POS i + 1.
  forms::Label Label1{*this, "Label1"};  // "IP ADDRESS"
  forms::ControlArray<forms::CheckBox> Check1{*this, "Check1", {{0, 7}}};  // active tick
  forms::ControlArray<forms::TextBox> Text1{*this, "Text1", {{0, 7}}};     // address
  forms::ControlArray<forms::Label> Label3{*this, "Label3", {{0, 7}}};     // Status Check's line
  forms::CommandButton Command2{*this, "Command2"};  // Status Check
  forms::CommandButton Command3{*this, "Command3"};  // UPDATE / EXIT
  forms::CommandButton Command1{*this, "Command1"};  // Run Consolidated Report, never shown
  forms::Label Label12{*this, "Label12"};            // PLEASE WAIT during Status Check
  // The whole-table set and its sending.
  forms::CommandButton Command4{*this, "Command4"};  // GENERATE PLU FILE
  forms::CommandButton Command5{*this, "Command5"};  // GENERATE GROUPS
  forms::CommandButton Command6{*this, "Command6"};  // GENERATE CLERKS
  forms::CheckBox Check2{*this, "Check2"};           // PLUs
  forms::CheckBox Check3{*this, "Check3"};           // GROUPS
  forms::CheckBox Check4{*this, "Check4"};           // CLERKS
  forms::Label Label8{*this, "Label8"};              // "Send to the following POSs"
  forms::ControlArray<forms::CheckBox> Check5{*this, "Check5", {{0, 6}}};  // POS 2..8
  forms::ControlArray<forms::Label> Label9{*this, "Label9", {{0, 6}}};     // "2".."8"
  forms::CommandButton Command7{*this, "Command7"};                        // SEND
  // FILE TRANSFER: Label38(0) its header, Label38(n - 1) the line of POS n.
  forms::Frame Frame4{*this, "Frame4"};
  forms::ControlArray<forms::Label> Label38{*this, "Label38", {{0, 7}}};
  forms::ControlArray<forms::Label> Label39{*this, "Label39", {{1, 7}}};  // "POS2".."POS8"
  forms::CommandButton Command8{*this, "Command8"};                       // EXIT of the panel

 protected:
  void Form_Load() override;

 private:
  void SetDesignValues();
  void PlaceTills();
  void PlaceSendKeys();
  void PlaceTransferPanel();
  void SetTabOrder();

  void Text1_LostFocus(int index);
  void Check1_LostFocus(int index);
  void Command3_Click();  // UPDATE / EXIT
  void Command2_Click();  // Status Check
  void Command4_Click();  // GENERATE PLU FILE
  void Command5_Click();  // GENERATE GROUPS
  void Command6_Click();  // GENERATE CLERKS
  void Command7_Click();  // SEND
  void Command8_Click();  // EXIT of the panel
  void Command1_Click();  // the hidden key

  // Rows of the irc table.
  bool Allowed();
  bool AddressFits(int index) const;
  bool AddressRefused(int index);
  void SaveRow(int index);
  void SaveRowAsChecked(int index);
  // Steps of SEND.
  bool RefuseSend();
  std::vector<int> TargetTills() const;
  void StageForTargets(const std::vector<std::string_view>& files, const std::vector<int>& targets);
  void SendOption(const std::string& option, const std::vector<std::string_view>& files,
                  const std::vector<int>& targets, bool press_ok);
  void ShowTillOutcome(const TillVisit& visit, const std::string& option, bool press_ok);

  void Generate(forms::CommandButton& key, bool (*write)(Till&, std::string*));

  Till* till_;
};

void ShowIrcForm(forms::Application& app, Till& till);
