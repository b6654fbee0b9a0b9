// The journal viewer: lists the day journal of any date, or the copy of one
// closed sale found by its receipt number, and reprints what it lists. It
// only reads files, and lists nothing while a sale is open.
#pragma once

#include <string>
#include <string_view>

#include "app/till.h"
#include "backoffice/journal_files.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/check_box.h"
#include "platform/forms/list_view.h"
#include "platform/forms/text_box.h"

class jnl_view : public forms::Form {
 public:
  static constexpr int kDesignWidth = 12510;
  static constexpr int kDesignHeight = 9570;
  // The most records of one file the list looks at: the last ones.
  static constexpr std::size_t kMostRecords = 30000;

  jnl_view(forms::Application& app, Till& till);

  // Declared in tab order: the list first, so it has the focus at opening.
  forms::ListView ListView1{*this, "ListView1"};
  forms::Label Label3{*this, "Label3"};
  forms::CommandButton Command1{*this, "Command1"};  // UP
  forms::CommandButton Command2{*this, "Command2"};  // PAGE UP
  forms::CommandButton Command3{*this, "Command3"};  // DOWN
  forms::CommandButton Command4{*this, "Command4"};  // PAGE DOWN
  forms::CommandButton Command5{*this, "Command5"};  // HOME
  forms::CommandButton Command6{*this, "Command6"};  // END
  forms::CommandButton Command7{*this, "Command7"};  // EXIT
  forms::Label Label1{*this, "Label1"};
  forms::Label Label4{*this, "Label4"};
  forms::Label Label5{*this, "Label5"};
  forms::Label Label2{*this, "Label2"};
  forms::TextBox Text1{*this, "Text1"};
  forms::CommandButton Command9{*this, "Command9"};  // SEARCH
  forms::CommandButton Command8{*this, "Command8"};  // PRINT
  forms::OptionButton Option1{*this, "Option1"};     // journals
  forms::OptionButton Option2{*this, "Option2"};     // receipts

 protected:
  void Form_Load() override;

 private:
  void SetDesignValues();  // backoffice/jnl_view_layout.cpp

  void Option1_Click() { Label2.SetCaption("DDMMYYYY"); }
  void Option2_Click() { Label2.SetCaption("Receipt Number"); }
  void Command9_Click();  // SEARCH
  void ScrollList(std::string_view keystroke);
  void Command7_Click() { Unload(); }
  void Command8_Click();  // PRINT (backoffice/journal_reprint.cpp)

  JournalMode Mode() const { return Option2.Value() ? JournalMode::receipt : JournalMode::journal; }
  void LoadJournalView(const std::string& key);

  Till* till_;
};

// Shows the journal viewer modally and returns when EXIT has closed it.
void ShowJournalView(forms::Application& app, Till& till);
