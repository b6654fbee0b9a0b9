// The system settings as designed: the till's numbers and the receipt
// printer on the left, the happy hour, the storage PCs, the kitchen headings
// and the drawer codes in the middle, the label printer on the right.
// Places and sizes in twips.
#include "backoffice/system_settings.h"
#include "backoffice/form_keys.h"
#include "platform/forms/color.h"

namespace {

constexpr forms::Color kBlue = 0xC00000;  // &HC00000&: dark blue behind the printer names
constexpr int kBoxHeight = 315;

}  // namespace

void SystemSettings::SetDesignValues() {
  SetCaption("System settings");
  SetControlBox(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  Move(0, 0, 14010, 8730);
  int caption = 0;
  auto label = [this, &caption](std::string text, int left, int top, int width, int height = kBoxHeight) {
    forms::Label& l = Captions[caption++];
    l.SetCaption(std::move(text));
    l.Move(left, top, width, height);
  };

  // Left column: a caption and its box on each line.
  const std::array<std::pair<forms::TextBox*, const char*>, 9> numbers = {{{&Text1, "Pos Number"},
                                                                           {&Text2, "Vat Rate"},
                                                                           {&Text3, "Curr Receipt Num"},
                                                                           {&Text29, "Start Receipt Num"},
                                                                           {&Text24, "Pole Display Port"},
                                                                           {&Text26, "Scale Port"},
                                                                           {&Text25, "Round down to"},
                                                                           {&Disc1, "% 1 Discount"},
                                                                           {&Disc2, "% 2 Discount"}}};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const int top = 240 + 420 * static_cast<int>(i);
    label(numbers[i].second, 240, top, 1815);
    numbers[i].first->Move(2160, top, 1095, kBoxHeight);
  }
  label("0 to disable", 3360, 240 + 420 * 4, 1215);
  // Two lines, in the room left of the happy-hour frame.
  label("cents ( 0 to disable )", 3360, 240 + 420 * 6, 1185, 2 * kBoxHeight);
  label("Receipt Printer Setup", 240, 4080, 3255);
  label("Double Click on the Options below to Select", 240, 4380, 4095);
  List1.Move(240, 4740, 4095, 2055);
  label("Active Receipt Printer :", 240, 6900, 2055);
  Label16.Move(240, 7260, 4095, kBoxHeight);
  Label16.SetBackColor(kBlue);
  Label16.SetForeColor(forms::vbWhite);

  // Middle: the happy hour, the storage PCs, the kitchen headings, the drawer.
  Frame1.SetCaption("HAPPY HOUR SETTINGS");
  Frame1.Move(4560, 120, 4455, 3495);
  label("START", 5880, 360, 855);
  label("END", 6960, 360, 855);
  constexpr std::array kDays = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  for (std::size_t day = 0; day < kWeekdays; ++day) {
    const int top = 690 + 345 * static_cast<int>(day);
    label(kDays[day], 4680, top, 1095);
    StartBoxes()[day]->Move(5880, top, 975, kBoxHeight);
    EndBoxes()[day]->Move(6960, top, 975, kBoxHeight);
    ActiveBoxes()[day]->Move(8040, top, 255, 255);
    StartBoxes()[day]->SetText("0000");
    EndBoxes()[day]->SetText("0000");
    StartBoxes()[day]->SetMaxLength(10);
    EndBoxes()[day]->SetMaxLength(10);
  }
  // The weekday rows a little closer, so the hint has two lines above the frame's bottom edge.
  label("Enter time as 24HR format eg.0630 for 6:30am/1830 for 6:30pm", 4680, 3090, 4215, 510);
  // The PC names' captions take the whole of theirs; the boxes still hold 30 characters.
  label("Name of PC for STORAGES", 4560, 3720, 2475);
  Text27.Move(7080, 3720, 1935, kBoxHeight);
  Text27.SetMaxLength(30);
  label("Name of LOCAL PC", 4560, 4080, 2475);
  Text28.Move(7080, 4080, 1935, kBoxHeight);
  Text28.SetMaxLength(30);
  for (std::size_t i = 0; i < KitchenBoxes().size(); ++i) {
    const int top = 4500 + 360 * static_cast<int>(i);
    label("KP" + std::to_string(i + 1), 4560, top, 615);
    KitchenBoxes()[i]->Move(5280, top, 3735, kBoxHeight);
    KitchenBoxes()[i]->SetMaxLength(50);
  }
  label("Cash Draw Kick Codes", 4560, 6420, 2175);
  Text23.Move(6840, 6420, 2175, kBoxHeight);
  Text23.SetMaxLength(50);
  label("Epson---------27,112,0,25,250", 4560, 6780, 4455);

  // Right column: the label printer, its language and the key.
  label("Barcode Label Printer Setup", 9360, 240, 4335);
  label("Double Click on the Options below to select", 9360, 540, 4335);
  List2.Move(9360, 900, 4335, 2055);
  label("Active Barcode Label Printer", 9360, 3060, 4335);
  Label32.Move(9360, 3420, 4335, kBoxHeight);
  Label32.SetBackColor(kBlue);
  Label32.SetForeColor(forms::vbWhite);
  label("Barcode Printer Emulation", 9360, 3900, 4335);
  constexpr std::array kLanguages = {"Godex DT2", "PPLA", "PPLB", "EPL-LP2844"};
  for (std::size_t i = 0; i < EmulationOptions().size(); ++i) {
    EmulationOptions()[i]->SetCaption(kLanguages[i]);
    EmulationOptions()[i]->Move(9360, 4260 + 360 * static_cast<int>(i), 2175, kBoxHeight);
  }
  StyleFormKey(Command1, "UPDATE / EXIT", 9.75f);
  Command1.Move(10560, 6960, 2535, 855);
}
