// The on-screen keyboard (frame "Keyboard"): its keys edit `Text1` at the
// end, whatever the caret; ENTER completes the text that is waiting for it:
// a text line of the sale, the reason of a pay out, or the name of a new tab.
#include <optional>

#include "app/form1.h"
#include "common/day_codes.h"
#include "common/quoted_field.h"
#include "common/sale_record.h"
#include "platform/basic/format.h"
#include "platform/basic/utf8.h"

namespace {

constexpr int kMinusKey = 10;
constexpr int kFirstLetterKey = 11;  // A; Z is 36
constexpr int kLastLetterKey = 36;
constexpr int kSlashKey = 37;
constexpr int kEnterKey = 38;
constexpr int kBackKey = 39;
constexpr int kSpaceKey = 52;

// A text line holds at most 22 characters between its stars.
constexpr std::size_t kTextLineChars = 22;

// The character a key appends; nothing for ENTER, BACK and unknown indexes.
std::optional<char> KeyCharacter(int index) {
  if (index >= 0 && index <= 9) return static_cast<char>('0' + index);
  if (index == kMinusKey) return '-';
  if (index >= kFirstLetterKey && index <= kLastLetterKey) return static_cast<char>('A' + index - kFirstLetterKey);
  if (index == kSlashKey) return '/';
  if (index == kSpaceKey) return ' ';
  return std::nullopt;
}

// The text without its last character (a whole UTF-8 character, for text
// typed on a real keyboard).
std::string WithoutLastCharacter(const std::string& text) {
  std::size_t pos = 0;
  std::size_t last_start = 0;
  while (pos < text.size()) {
    last_start = pos;
    basic::NextCodePoint(text, pos);
  }
  return text.substr(0, last_start);
}

}  // namespace

// Its box takes the focus, so that a real keyboard types into it at once as
// the on-screen keys do (a pay out's reason would otherwise go to `info`,
// over the amount waiting there).
void Form1::ShowOnScreenKeyboard(std::string_view prompt) {
  Frame1.SetVisible(true);
  Frame3.SetVisible(false);
  Label1.SetCaption(std::string(prompt));
  Text1.TrySetFocus();
}

void Form1::keyboard_Click(int index) {
  // Its keys act only while it shows: an ENTER with no text waiting for it
  // would otherwise name whichever account the tab index last held.
  if (!Frame1.Visible()) return;
  SaleState& s = state();
  s.day_code = JournalDayCode(till().clock.Now());
  if (const std::optional<char> character = KeyCharacter(index)) {
    Text1.SetText(Text1.Text() + *character);
  } else if (index == kBackKey) {
    if (!Text1.Text().empty()) Text1.SetText(WithoutLastCharacter(Text1.Text()));
  } else if (index == kEnterKey) {
    if (s.text_line_pending) {
      WriteKeyboardTextLine();
    } else if (!s.pay_out_mode) {
      NameTabFromKeyboard();
    } else {
      CompletePayOut();
    }
  }
}

void Form1::WriteKeyboardTextLine() {
  SaleState& s = state();
  // As the sale file holds it (a quote as ', no control or direction
  // mark), so the row shows what a recall shows and the recall takes it.
  const std::string text = TypedLineText(Text1.Text());
  // OPEN TAB pressed over the keyboard: the line is given up, refused.
  if (!text.empty() && !RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) {
    const std::string line = "***" + basic::LeftChars(text, kTextLineChars) + "***";
    EnsureGridRow(s.grid_row);
    grid.SetTextMatrix(s.grid_row, 1, line);
    grid.SetTextMatrix(s.grid_row, 3, basic::Format(basic::Currency(), "###.00"));
    SaleRecord record;
    record.code = "-2";
    record.description = line;
    record.clerk_no = s.clerk_number;
    record.printer = s.k_printer;
    if (AppendToSale({record}, {s.grid_row})) {
      ++s.grid_row;
    } else {
      // The grid shows only what the sale file holds.
      grid.SetTextMatrix(s.grid_row, 1, "");
      grid.SetTextMatrix(s.grid_row, 3, "");
      MsgBox("The text line could not be saved");
    }
  }
  Text1.SetText("");
  s.text_line_pending = false;
  CloseOnScreenKeyboard();
}

// The frame goes; the EAT IN / TAKE AWAY choice comes back when it is on, and
// the entry box is ready for the next key.
void Form1::CloseOnScreenKeyboard() {
  Frame1.SetVisible(false);
  if (state().eat_in_state != 0) Frame3.SetVisible(true);
  ResetEntry();
}
