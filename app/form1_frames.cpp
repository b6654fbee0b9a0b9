// The sale screen's pop-up frames as designed: SELECT OPTION, the on-screen
// keyboard, PLU SEARCH, FOOD PREPARATION and Function Keys. Places inside a
// frame count from the frame's top left corner.
#include "app/form1.h"
#include "app/form1_layout.h"

using form1_layout::PlaceColouredKey;
using form1_layout::PlaceKey;
using form1_layout::UseFont;

namespace {

// One key of a keyboard laid out on places: its index, row and first place,
// and how many places it takes.
struct PlacedKey {
  // Places count from the frame's left and rows from its top. `index` picks the key in the control
  // array the caller fills, and `places` widens the key over that many neighbouring places.
  int index;
  const char* caption;
  int row;
  int place;
  int places = 1;
};

// The letter rows, QWERTY order, from the first place of the row.
void AddLetterRow(std::vector<PlacedKey>& keys, const char* letters, int row, int first_place,
                  int letter_index_offset) {
  // Each letter goes on the next place of its row. "ZXCV" from place 0 fills places 0..3 and "BNM"
  // from place 6 fills 6..8, which leaves 4..5 free for a two-place SPACE key.
  for (int i = 0; letters[i] != '\0'; ++i) {
    static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                           "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    const int letter = letters[i] - 'A';
    // The index is the letter's code minus the offset. With 54, 'Q' (81) becomes key 27, 'A' key
    // 11 and 'Z' key 36, just after '-' at key 10.
    keys.push_back({letter + 'A' - letter_index_offset, kLetters[letter], row, first_place + i});
  }
}

// Digits 0..9 on places 0..9 and the letters in three rows below, as both
// keyboards of the sale screen have them; index of a letter = its code - 54.
std::vector<PlacedKey> DigitAndLetterKeys() {
  static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  std::vector<PlacedKey> keys;
  for (int digit = 0; digit < 10; ++digit) keys.push_back({digit, kDigits[digit], 0, digit});
  keys.push_back({10, "-", 0, 10});
  AddLetterRow(keys, "QWERTYUIOP", 1, 0, 54);
  AddLetterRow(keys, "ASDFGHJKL", 2, 0, 54);
  AddLetterRow(keys, "ZXCV", 3, 0, 54);
  AddLetterRow(keys, "BNM", 3, 6, 54);
  return keys;
}

}  // namespace

void Form1::LayOutSelectOption() {
  Frame3.SetCaption("SELECT OPTION");
  Frame3.Move(240, 120, 7935, 9255);
  Frame3.SetVisible(false);
  Command36.SetContainer(Frame3);
  Command37.SetContainer(Frame3);
  PlaceKey(Command36, "EAT IN", 1920, 1080, 4215, 2175, 24);
  PlaceKey(Command37, "TAKE AWAY", 2040, 5040, 4095, 2175, 24);
}

// Keys 735 high on places 840 apart; BACK, SPACE and ENTER take two places.
void Form1::LayOutKeyboard() {
  Frame1.SetCaption("Keyboard");
  Frame1.Move(3120, 600, 9615, 4695);
  Frame1.SetBackColor(forms::RGB(128, 128, 255));
  Frame1.SetVisible(false);
  Label1.SetContainer(Frame1);
  Label1.Move(2040, 360, 5655, 255);
  Label1.SetAlignment(forms::vbCenter);
  UseFont(Label1, 12);
  Text1.SetContainer(Frame1);
  Text1.Move(1800, 840, 6015, 495);
  UseFont(Text1, 12);

  // Each key added here fills a place the shared rows leave free: '/' on place 10 of row 1, BACK
  // on 9..10 of row 2, SPACE on 4..5 and ENTER on 9..10 of row 3. The indices differ from the
  // search frame's: BACK is 39 here and 38 there, SPACE 52 here and 37 there.
  std::vector<PlacedKey> keys = DigitAndLetterKeys();
  keys.push_back({37, "/", 1, 10});
  keys.push_back({39, "BACK", 2, 9, 2});
  keys.push_back({52, "SPACE", 3, 4, 2});
  keys.push_back({38, "ENTER", 3, 9, 2});
  for (const PlacedKey& key : keys) {
    forms::CommandButton& button = keyboard[key.index];
    button.SetContainer(Frame1);
    // A key starts at 120 plus 840 per place and at 1440 plus 720 per row. A two-place key is 855
    // + 840 = 1695 wide, so it ends where a one-place key on its second place would end. 'Q' (key
    // 27, row 1, place 0) lands at 120, 2160.
    PlaceKey(button, key.caption, 120 + 840 * key.place, 1440 + 720 * key.row, 855 + 840 * (key.places - 1), 735,
             9.75f);
  }
}

void Form1::LayOutSearch() {
  Frame2.SetCaption("PLU SEARCH");
  Frame2.Move(2040, 480, 11535, 8895);
  Frame2.SetVisible(false);
  for (forms::Control* control : std::initializer_list<forms::Control*>{&Text3, &List1, &Command29, &Command30,
                                                                        &Command28, &Command26}) {
    control->SetContainer(Frame2);
  }
  Text3.Move(480, 720, 7095, 495);
  UseFont(Text3, 12);
  List1.Move(480, 1200, 7095, 3360);
  List1.SetSorted(true);
  UseFont(List1, 12);
  PlaceKey(Command29, "UP", 7680, 720, 1575, 1455);
  PlaceKey(Command30, "DOWN", 7680, 3120, 1575, 1455);
  PlaceColouredKey(Command28, "SELECT", 9480, 3120, 1575, 1455, forms::vbGreen);
  PlaceKey(Command26, "QUIT", 9480, 720, 1575, 1455);

  std::vector<PlacedKey> keys = DigitAndLetterKeys();
  // These are the same shared rows with this frame's own indices. Keys 41, 39 and 40 are placed
  // without captions on the free places, BACK goes on 9..10 of row 2 and SPACE on 4..5 of row 3.
  keys.push_back({41, "", 1, 10});
  keys.push_back({38, "BACK", 2, 9, 2});
  keys.push_back({37, "SPACE", 3, 4, 2});
  keys.push_back({39, "", 3, 9});
  keys.push_back({40, "", 3, 10});
  constexpr int kRowTops[] = {4800, 5640, 6480, 7320};
  for (const PlacedKey& key : keys) {
    forms::CommandButton& button = Command31[key.index];
    button.SetContainer(Frame2);
    // Keys are 975 wide on a 960 pitch and 855 high on rows 840 apart, so neighbours overlap by
    // 15. BACK is 975 + 960 = 1935 wide, starting at 480 + 960 × 9 = 9120.
    PlaceKey(button, key.caption, 480 + 960 * key.place, kRowTops[key.row], 975 + 960 * (key.places - 1), 855,
             9.75f);
  }
}

// Twenty choice keys in five columns of four, and SKIP.
void Form1::LayOutFoodPreparation() {
  Frame4.SetCaption("FOOD PREPARATION");
  Frame4.Move(600, 1920, 13455, 7335);
  Frame4.SetVisible(false);
  constexpr int kLefts[] = {120, 2760, 5400, 8040, 10680};
  constexpr int kTops[] = {1200, 2400, 3600, 4800};
  // Keys run down the columns: i / 4 picks the column and i % 4 the row. For example, key 5 sits
  // in column 1 (2760), row 1 (2400).
  for (int i = 0; i < 20; ++i) {
    Command38[i].SetContainer(Frame4);
    PlaceKey(Command38[i], "", kLefts[i / 4], kTops[i % 4], 2655, 1215);
  }
  Command39.SetContainer(Frame4);
  PlaceKey(Command39, "SKIP", 5760, 6240, 2055, 930);
  Text4.SetContainer(Frame4);
  Text4.SetVisible(false);
}

void Form1::LayOutFunctionKeys() {
  Frame5.SetCaption("Function Keys");
  Frame5.Move(3120, 720, 9735, 8415);
  Frame5.SetVisible(false);
  for (forms::Control* control : std::initializer_list<forms::Control*>{
           &Command40, &Command48, &disc1, &disc2, &disc3, &Text6, &Text5, &storage, &List3, &Command47}) {
    control->SetContainer(Frame5);
  }
  PlaceKey(Command40, "", 240, 720, 2055, 975);
  PlaceKey(Command48, "    %   Discount", 240, 1920, 2055, 975);
  PlaceKey(disc1, "%DISC1", 240, 3120, 2055, 975);
  disc1.SetTag("5");
  PlaceKey(disc2, "%DISC2", 240, 4320, 2055, 975);
  disc2.SetTag("10");
  PlaceKey(disc3, "Rand Discount", 240, 5520, 2055, 975);
  PlaceKey(storage, "STORAGE", 6480, 720, 3015, 975);

  // The boxes and the keypad below them all start at 3360. At 2895 wide the boxes end at 6255,
  // where the keypad's third column (5280 + 975) ends.
  List3.Move(3360, 720, 2895, 2655);
  List3.SetVisible(false);
  Text6.Move(3360, 3600, 2895, 495);
  Text6.SetVisible(false);
  Text5.Move(3360, 4200, 2895, 495);
  Text5.SetAlignment(forms::vbCenter);
  UseFont(Text5, 13.5f, "MS Sans Serif");
  Text5.SetTag("0");

  // Digits 7..9 take the top row because row = 2 - (digit - 1) / 3. So 5 lands at 4320, 5760, and
  // 0, '.' and CLR form a fourth row at 7440.
  for (int digit = 1; digit <= 9; ++digit) {
    const int column = (digit - 1) % 3;
    const int row = 2 - (digit - 1) / 3;
    PlaceKey(Command44[digit], std::to_string(digit), 3360 + column * 960, 4920 + row * 840, 975, 855, 18);
  }
  PlaceKey(Command44[0], "0", 3360, 7440, 975, 855, 18);
  PlaceKey(Command44[10], ".", 4320, 7440, 975, 855, 18);  // a picture key in the old design
  PlaceKey(Command44[11], "CLR", 5280, 7440, 975, 855);
  Command44.ForEach([this](forms::CommandButton& key) { key.SetContainer(Frame5); });

  PlaceKey(Command47, "EXIT", 6480, 7320, 3015, 855);

  forms::CommandButton* blank_keys[] = {&Command42, &Command43, &Command45, &Command46, &Command49,
                                        &Command50, &Command51, &Command52, &Command53, &Command54,
                                        &Command55, &Command56, &Command57, &Command58};
  // Fourteen blank keys sit in three columns 1020 apart, on rows 1080 apart from 1920. Key 13
  // lands in column 1 (7500), row 4 (6240) and ends at 7215, just above EXIT at 7320. The third
  // column ends at 9495, the right edge of STORAGE and EXIT.
  for (int i = 0; i < 14; ++i) {
    blank_keys[i]->SetContainer(Frame5);
    PlaceKey(*blank_keys[i], "", 6480 + (i % 3) * 1020, 1920 + (i / 3) * 1080, 975, 975);
  }
}
