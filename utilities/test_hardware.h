// "Test Hardware": the scanner check. The operator scans one barcode into
// the box; a keyboard-wedge scanner set up for the sale screen types ";",
// the code and Ctrl+D (character 4), and the window says whether it did.
#pragma once

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

class Test_Hardware : public forms::Form {
 public:
  static constexpr int kDesignWidth = 6435;
  static constexpr int kDesignHeight = 4140;

  explicit Test_Hardware(forms::Application& app);

  forms::Label Label1{*this, "Label1"};              // Scan a Barcode
  forms::TextBox Text1{*this, "Text1"};              // receives the scan
  forms::Label Label2{*this, "Label2"};              // the result
  forms::CommandButton Command1{*this, "Command1"};  // EXIT

 private:
  void SetDesignValues();

  // Sees each character before the box takes it, and passes it on.
  void Text1_KeyPress(int& key_ascii);
  void Command1_Click();

  // So that the next scan replaces the text.
  void SelectWholeText();
};

// Shows the window modally; it returns when it is closed.
void ShowTestHardware(forms::Application& app);
