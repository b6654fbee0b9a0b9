/*
 * Converts between an account kind and its text: the kind read from a tag, the word for each kind,
 * and the opening line a sale starts with. It also reads an opening line back into its account
 * number and row name, so a line TabOpeningLine writes yields its account and name again.
 */
#include "tabs/tab_kind.h"

#include "platform/basic/val.h"

TabKind TabKindOfTag(std::string_view tag) {
  // TABLE is checked before ROOM, so a tag holding both reads as tables.
  if (tag.find("TABLE") != std::string_view::npos) return TabKind::kTable;
  if (tag.find("ROOM") != std::string_view::npos) return TabKind::kRoom;
  return TabKind::kTab;
}

std::string TabKindWord(TabKind kind) {
  switch (kind) {
    case TabKind::kTable: return "TABLE";
    case TabKind::kRoom: return "ROOM";
    case TabKind::kTab: break;
  }
  return "TAB";
}

std::string TabOpeningLine(TabKind kind, int account, std::string_view name) {
  const std::string opened = TabKindWord(kind) + " " + std::to_string(account) + " OPENED...";
  if (kind != TabKind::kTab) return opened;
  return opened + "(" + std::string(name) + ")";
}

int AccountOfOpeningLine(std::string_view description) {
  for (const std::string_view word : {"TABLE ", "ROOM ", "TAB "}) {
    if (!description.starts_with(word)) continue;
    const std::string_view rest = description.substr(word.size());
    const std::size_t blank = rest.find(' ');
    // The number must be followed directly by " OPENED...", so "TAB 3 X OPENED..." gives 0.
    if (blank == std::string_view::npos || !rest.substr(blank).starts_with(" OPENED...")) return 0;
    const double account = basic::Val(rest.substr(0, blank));
    // Anything but a whole number from 1 to 100 gives 0.
    if (account < 1 || account > 100 || account != static_cast<int>(account)) return 0;
    return static_cast<int>(account);
  }
  return 0;
}

std::string AccountNameOfOpeningLine(std::string_view description) {
  const std::size_t at = description.find("OPENED...(");
  // Without a bracketed name, the text before " OPENED..." is the name, e.g. "TABLE 3"; with
  // neither marker the whole description comes back.
  if (at == std::string_view::npos) return std::string(description.substr(0, description.find(" OPENED...")));
  // Skips the 10 characters of "OPENED...(".
  std::string_view name = description.substr(at + 10);
  if (name.ends_with(')')) name.remove_suffix(1);
  return std::string(name);
}
