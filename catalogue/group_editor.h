// The group editor: renames the main groups (table Group, 1..100) and the
// sub groups (table Group_B, 1..200), one shown at a time. A new name is
// carried into every product of the group, and on the master till each
// saved group is staged for the other tills (GROUP.TXT, GROUPB.TXT). The
// editor never adds or deletes a group.
#pragma once

#include <cstdint>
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

class Groups : public forms::Form {
 public:
  Groups(forms::Application& app, Till& till);

  forms::OptionButton Option1{*this, "Option1"};  // Main Group
  forms::OptionButton Option2{*this, "Option2"};  // Sub Group
  forms::Label Label1{*this, "Label1"};
  forms::TextBox Text1{*this, "Text1"};  // group number
  forms::Label Label2{*this, "Label2"};
  forms::TextBox Text2{*this, "Text2"};  // group name
  forms::Label Label3{*this, "Label3"};
  forms::TextBox Text3{*this, "Text3"};  // the group's Stock, hidden
  forms::CommandButton PREVIOUS{*this, "PREVIOUS"};
  forms::CommandButton NEXT{*this, "NEXT"};
  forms::CommandButton SAVE{*this, "SAVE"};
  forms::CommandButton Command1{*this, "Command1"};  // EXIT
  forms::Frame Frame4{*this, "Frame4"};               // FILE TRANSFER, shown while sending
  forms::ControlArray<forms::Label> Label38{*this, "Label38", {{0, 7}}};  // line k-1: POS k

  // SAVE was pressed since the form opened: the staged files wait to be sent.
  bool group_change = false;

 protected:
  void Form_Load() override;

 private:
  void SetDesignValues();
  void SetTabOrder();
  void Option1_Click();
  void Option2_Click();
  void PREVIOUS_Click();
  void NEXT_Click();
  void Text1_KeyPress(int& key_ascii);
  void Text2_KeyPress(int& key_ascii);
  void Text3_KeyPress(int& key_ascii);
  void SAVE_Click();
  void Command1_Click();  // EXIT
  void SendStagedGroups();

  bool main_groups() const { return Option1.Value(); }
  std::string_view EditedTable() const;
  void OpenEditedTable();
  bool HasGroups() const;
  void ShowGroupRecord();
  // Steps of SAVE.
  bool RefuseSave();
  bool WriteGroup(std::int16_t number, const std::string& name);
  void RenameProducts(std::int16_t number, const std::string& name);
  void StageGroup(std::int16_t number, const std::string& name);
  void FocusAndSelect(forms::TextBox& box);

  Till* till_;
  std::optional<db::Recordset> groups_;  // the edited table (Data6)
  std::string grp_name;                  // the name last shown, as read
  std::int16_t init_grp_no = 0;          // the number last shown
};

void ShowGroupEditor(forms::Application& app, Till& till);
