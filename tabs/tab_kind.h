// The one kind all 100 accounts share, read from the OPEN TAB key's Tag:
// tables when it holds "TABLE", else rooms when it holds "ROOM", else tabs.
#pragma once

#include <string>
#include <string_view>

enum class TabKind { kTab, kTable, kRoom };

TabKind TabKindOfTag(std::string_view tag);

// "TAB", "TABLE" or "ROOM": the word messages and opening lines name.
std::string TabKindWord(TabKind kind);

// The opening line of account `account`: "TAB 3 OPENED...(ANNA)",
// "TABLE 3 OPENED..." or "ROOM 3 OPENED...".
std::string TabOpeningLine(TabKind kind, int account, std::string_view name);

// The account a sale's first line opened, 1..100; 0 when the line is not an
// account's opening line.
int AccountOfOpeningLine(std::string_view description);

// The name an opening line gives its account's row: ANNA of
// "TAB 3 OPENED...(ANNA)", "TABLE 3" of "TABLE 3 OPENED...".
std::string AccountNameOfOpeningLine(std::string_view description);
