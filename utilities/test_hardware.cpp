/*
 * Builds the scanner-check window and judges each scan by the keys it types. Ctrl+D ends a scan
 * and turns the result green when the box starts with a semicolon. Enter instead means the scanner
 * ends with the wrong suffix, so the window shows the settings to use. After either key, the text
 * is selected so the next scan replaces it.
 */
#include "utilities/test_hardware.h"

#include "platform/forms/color.h"

namespace {

constexpr int kScannerEnd = 4;  // Ctrl+D
constexpr int kEnter = 13;

void SetLook(forms::Control& control) {
  control.SetFontName("MS Sans Serif");
  control.SetFontSize(13.5f);
  control.SetFontBold(true);
}

}  // namespace

Test_Hardware::Test_Hardware(forms::Application& app) : Form(app, "Test_Hardware") {
  SetDesignValues();
  Text1.KeyPress = [this](int& key_ascii) { Text1_KeyPress(key_ascii); };
  Command1.Click = [this] { Command1_Click(); };
}

void Test_Hardware::SetDesignValues() {
  SetCaption("Test Hardware");
  SetStartUpPosition(forms::vbStartUpScreen);
  Move(0, 0, kDesignWidth, kDesignHeight);
  Label1.SetCaption("Scan a Barcode");
  Label1.Move(2040, 720, 2415, 375);
  Label1.SetAlignment(2);
  Text1.Move(1560, 1560, 3615, 375);
  Text1.SetTabIndex(0);
  Label2.Move(120, 2400, 6135, 375);
  Label2.SetAlignment(2);
  Command1.SetCaption("EXIT");
  Command1.Move(2400, 3360, 1695, 495);
  Command1.SetTabIndex(1);
  SetLook(Label1);
  SetLook(Text1);
  SetLook(Label2);
  SetLook(Command1);
}

// A scan without the ";" prefix leaves the result as it was.
void Test_Hardware::Text1_KeyPress(int& key_ascii) {
  if (key_ascii == kScannerEnd) {
    if (Text1.Text().starts_with(";")) {
      Label2.SetBackColor(forms::vbGreen);
      Label2.SetCaption("Scanner Programmed Correctly");
    }
    SelectWholeText();
  } else if (key_ascii == kEnter) {
    Label2.SetBackColor(forms::vbYellow);
    Label2.SetCaption("Check Settings Prefix = ; Suffix = CHR(04)");
    SelectWholeText();
  }
}

void Test_Hardware::SelectWholeText() {
  Text1.TrySetFocus();
  Text1.SelectAll();
}

void Test_Hardware::Command1_Click() { Unload(); }

void ShowTestHardware(forms::Application& app) {
  // The window lives on the stack, and a modal Show returns only once the window is closed.
  Test_Hardware window(app);
  window.Show(forms::vbModal);
}
