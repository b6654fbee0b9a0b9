/*
 * Holds the table of scenario commands and looks a command up in it by its first word, and by its
 * second for verbs that take a kind. Each entry gives the verb, the kind, the allowed word counts
 * (the verb and kind included), the usage text and the handler. FindCommand picks the entry, and
 * CheckCommand turns a missing entry or a bad word count into a message, or returns an empty
 * string when the command fits.
 */
#include "tools/orvex-scenario/command_table.h"

#include <array>
#include <limits>

#include "tools/orvex-scenario/command_handlers.h"
#include "tools/orvex-scenario/expect_secrets.h"

namespace scenario {
namespace {

// As a maximum word count this means no upper bound, since no command can hold more words.
constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();

// Order matters. FindCommand returns the first entry whose verb matches, and an entry with an
// empty kind matches whatever follows, so a verb with kinds ("db", "expect") must have no kindless
// entry ahead of its kinded ones. Counts include the verb and kind, so "db set DB TABLE ROW FIELD
// VALUE" is 7.
constexpr std::array kCommands = {
    // Fixtures.
    CommandSpec{"data", "", 2, 2, "data FOLDER", RunData},
    CommandSpec{"demo", "", 1, 1, "demo", RunDemo},
    CommandSpec{"clock", "", 2, 3, "clock YYYY-MM-DD [HH:MM:SS]", RunClock},
    CommandSpec{"file", "", 2, 3, "file PATH [escaped], then its lines, then end", RunFile},
    CommandSpec{"access", "", 4, kAny, "access PATH TABLE COLUMN:TYPE ..., then its rows, then end", RunAccess},
    CommandSpec{"touch", "", 3, 4, "touch PATH YYYY-MM-DD [HH:MM:SS]", RunTouch},
    CommandSpec{"cut", "", 3, 3, "cut PATH BYTES", RunCut},
    CommandSpec{"folder", "", 2, 2, "folder PATH", RunFolder},
    CommandSpec{"remove", "", 2, 2, "remove PATH", RunRemove},
    CommandSpec{"read-back", "", 4, 4, "read-back SALE.NEW folder|link|pipe instant|stays", RunReadBack},
    CommandSpec{"till", "", 2, 3, "till ADDRESS [on|off|unmounted]", RunTill},
    CommandSpec{"db", "set", 7, 7, "db set DB TABLE ROW FIELD VALUE", RunDbSet},
    CommandSpec{"db", "add", 5, kAny, "db add DB TABLE FIELD=VALUE ...", RunDbAdd},
    CommandSpec{"db", "fail", 5, 5, "db fail DB TABLE add|change|delete", RunDbFail},
    CommandSpec{"printer", "", 2, 3, "printer NAME [refuses|takes]", RunPrinter},
    CommandSpec{"hold", "", 2, 2, "hold data-directory | hold DB", RunHold},
    CommandSpec{"release", "", 2, 2, "release data-directory | release DB", RunRelease},
    // The program and its user.
    CommandSpec{"program", "", 2, 2, "program NAME", RunProgram},
    CommandSpec{"start", "", 1, 1, "start", RunStart},
    CommandSpec{"restart", "", 1, 1, "restart", RunRestart},
    CommandSpec{"second-copy", "", 1, 1, "second-copy", RunSecondCopy},
    CommandSpec{"show", "", 2, 2, "show FORM", RunShow},
    CommandSpec{"type", "", 2, 3, "type [CONTROL] TEXT", RunType},
    CommandSpec{"key", "", 2, kAny, "key [CONTROL] KEY ...", RunKey},
    CommandSpec{"click", "", 2, 4, "click CONTROL [ROW COL]", RunClick},
    CommandSpec{"code-click", "", 2, 2, "code-click CONTROL", RunCodeClick},
    CommandSpec{"dblclick", "", 2, 3, "dblclick CONTROL [INDEX]", RunDblClick},
    CommandSpec{"close", "", 2, 2, "close FORM", RunClose},
    CommandSpec{"select", "", 3, 3, "select LIST INDEX", RunSelect},
    CommandSpec{"answer", "", 2, 2, "answer BUTTON | answer hold", RunAnswer},
    CommandSpec{"input", "", 2, 2, "input TEXT | input cancel", RunInput},
    CommandSpec{"tick", "", 2, 2, "tick TIMER", RunTick},
    CommandSpec{"wait", "", 2, 2, "wait MILLISECONDS", RunWait},
    // Expectations.
    CommandSpec{"expect", "msg", 2, 7,
                "expect msg TEXT [title TITLE] [buttons BUTTONS] | expect msg none | "
                "expect msg, then its lines, then end",
                ExpectMsg},
    CommandSpec{"expect", "dialogs", 3, 3, "expect dialogs none-pending", ExpectDialogs},
    CommandSpec{"expect", "text", 4, 4, "expect text CONTROL TEXT", ExpectText},
    CommandSpec{"expect", "caption", 4, 4, "expect caption CONTROL TEXT", ExpectCaption},
    CommandSpec{"expect", "visible", 4, 4, "expect visible CONTROL true|false", ExpectVisible},
    CommandSpec{"expect", "enabled", 4, 4, "expect enabled CONTROL true|false", ExpectEnabled},
    CommandSpec{"expect", "backcolor", 4, 4, "expect backcolor CONTROL COLOUR", ExpectBackColor},
    CommandSpec{"expect", "property", 5, 5, "expect property CONTROL NAME VALUE", ExpectProperty},
    CommandSpec{"expect", "focus", 3, 3, "expect focus CONTROL", ExpectFocus},
    CommandSpec{"expect", "cell", 6, 6, "expect cell GRID ROW COL TEXT", ExpectCell},
    CommandSpec{"expect", "cellcolor", 6, 6, "expect cellcolor GRID ROW COL COLOUR", ExpectCellColor},
    CommandSpec{"expect", "items", 3, kAny, "expect items LIST [TEXT ...]", ExpectItems},
    CommandSpec{"expect", "file", 3, 6,
                "expect file PATH exists|missing | expect file PATH line N TEXT | "
                "expect file PATH contains|lacks TEXT | expect file PATH, then its lines, then end",
                ExpectFile},
    CommandSpec{"expect", "folder", 4, 4, "expect folder PATH exists|missing", ExpectFolder},
    CommandSpec{"expect", "files", 4, 4, "expect files lack TEXT", ExpectFilesLack},
    CommandSpec{"expect", "db", 6, 8,
                "expect db DB TABLE ROW FIELD VALUE | expect db DB TABLE ROW FIELD hashes TEXT | "
                "expect db DB TABLE rows N",
                ExpectDb},
    CommandSpec{"expect", "state", 4, 4, "expect state NAME VALUE", ExpectState},
    CommandSpec{"expect", "printed", 3, 6,
                "expect printed count N | expect printed N contains TEXT | expect printed N line K TEXT | "
                "expect printed N printer NAME | expect printed N, then its lines, then end",
                ExpectPrinted},
    CommandSpec{"expect", "raw", 3, kAny,
                "expect raw count N | expect raw N bytes HH ... | expect raw N contains TEXT | "
                "expect raw N printer NAME | expect raw N name TEXT | expect raw N, then its lines, then end | "
                "expect raw N escaped, then its lines, then end",
                ExpectRaw},
};

// Only "expect" and "db" have kinds in the table, so this must list the same verbs for the message
// below to name the unknown kind.
bool TakesKind(const Word& verb) { return verb.Is("expect") || verb.Is("db"); }

}  // namespace

const CommandSpec* FindCommand(const std::vector<Word>& words) {
  if (words.empty()) return nullptr;
  for (const CommandSpec& spec : kCommands) {
    if (!words[0].Is(spec.verb)) continue;
    if (spec.kind.empty()) return &spec;
    // The size check keeps words[1] from being read on a lone "db" or "expect". Such a command
    // then finds no entry and is unknown.
    if (words.size() > 1 && words[1].Is(spec.kind)) return &spec;
  }
  return nullptr;
}

std::string CheckCommand(const Command& command) {
  const CommandSpec* spec = FindCommand(command.words);
  if (spec == nullptr) {
    // The message also quotes the kind word for these verbs. For example, "expect colour X" is
    // reported as the unknown command "expect colour", and "foo bar" as "foo".
    const std::size_t named = command.words.size() > 1 && TakesKind(command.words[0]) ? 2 : 1;
    return "unknown command " + Quoted(JoinWords(command.words, named));
  }
  const std::size_t count = command.words.size();
  // The count includes the verb. For example, "cut a.txt" is 2 words, below the minimum of 3, and
  // gives "usage: cut PATH BYTES".
  if (count < spec->min_words || count > spec->max_words) return "usage: " + std::string(spec->usage);
  // An empty string means the command fits its entry.
  return "";
}

}  // namespace scenario
