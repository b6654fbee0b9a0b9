// Every disk flush count the measured figures state (docs/measured-figures.md,
// which README links), read from that file itself and compared with what
// the benchmarks counted on the till's own paths in their runs under the
// tests (their JSON reports, one a program, in the folder given). A figure
// the file states that no longer matches the count, or a sentence of it this
// check no longer finds, fails it: the figures and the code cannot drift
// apart unseen.
//
//   readme_flush_figures_check docs/measured-figures.md REPORT_FOLDER
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

// A count one benchmark reports: its program, the run's name (up to the
// first argument) and the counter; of its first size, or of its largest
// (the last) where the smallest world of a run under the tests is too small
// to be what README describes.
struct Count {
  const char* program;
  const char* run;
  const char* counter;
  bool largest = false;
};

// A figure README states: the pattern that finds it (its first group the
// number), what is counted, and what README's number stands for in it.
struct Figure {
  const char* what;
  const char* pattern;
  Count count;
  Count less = {};         // a count taken from it (the end after the start)
  double beyond_count = 0; // README's number is the count and this many more
};

const Figure kFigures[] = {
    {"a normal start", R"(A normal start to the sale screen makes (\d+) disk flush)",
     {"bench_start", "BM_StartToTheSaleScreen/", "start_flushes"}},
    {"the sound end after it", R"(the sound end after it (\d+) more)",
     {"bench_start", "BM_StartToTheSaleScreen/", "flushes"},
     {"bench_start", "BM_StartToTheSaleScreen/", "start_flushes"}},
    {"a start and a sound end together", R"(start and end together: (\d+))",
     {"bench_start", "BM_StartToTheSaleScreen/", "flushes"}},
    {"a start after a crash", R"(A start after a crash makes (\d+) disk flush)",
     {"bench_start", "BM_StartAfterACrash/", "start_flushes"}},
    {"a first start on files made elsewhere", R"(A start after a crash makes (\d+) disk flush)",
     {"bench_start", "BM_StartOnFilesMadeElsewhere/", "start_flushes"}},
    {"a start after a run killed", R"(After a run killed with commits in its logs, the start makes (\d+))",
     {"bench_start", "BM_StartAfterAKill/", "start_flushes"}},
    {"a run's first commit of a file", R"(a run's first commit of a file makes (\d+) disk flushes)",
     {"bench_start", "BM_FirstCommitOfARun/", "first_commit_flushes"}},
    {"a later commit of a file", R"(a later commit (\d+))",
     {"bench_start", "BM_FirstCommitOfARun/", "later_commit_flushes"}},
    {"a cash close", R"(The close of a sale is bound the same way: it makes (\d+) disk flushes)",
     {"bench_cash_close", "BM_CashCloseOf30Lines/", "flushes"}},
    {"a cash close (benchmark row)", R"(\| the close of a 30-line cash sale in 100,000 products[^|]*\| (\d+) flushes,)",
     {"bench_cash_close", "BM_CashCloseOf30Lines/", "flushes"}},
    {"a tab bill", R"(The close of an account's bill \(TAB PRINT\) makes (\d+) disk flushes)",
     {"bench_tab_bill", "BM_TabBillClose", "flushes"}},
    {"the plain program's bill", R"(TAB PRINT\) makes \d+ disk flushes, where the plain program now makes (\d+) as well)",
     {"bench_tab_bill", "BM_MinimumProgramBill", "flushes"}},
    {"a tab bill (benchmark row)", R"(\| the close of an account's bill \(TAB PRINT\)[^|]*\| (\d+) flushes,)",
     {"bench_tab_bill", "BM_TabBillClose", "flushes"}},
    {"a VOID", R"(A VOID, a REFUND and a part payment in cash each make (\d+) disk flush)",
     {"bench_keys_in_a_long_sale", "BM_KeysInASaleOf20And10000Lines", "void_flushes"}},
    {"a REFUND", R"(A VOID, a REFUND and a part payment in cash each make (\d+) disk flush)",
     {"bench_keys_in_a_long_sale", "BM_KeysInASaleOf20And10000Lines", "refund_flushes"}},
    {"a part payment in cash", R"(A VOID, a REFUND and a part payment in cash each make (\d+) disk flush)",
     {"bench_keys_in_a_long_sale", "BM_KeysInASaleOf20And10000Lines", "part_cash_flushes"}},
    {"a NO SALE", R"(A NO SALE makes (\d+) disk flushes)", {"bench_filed_transactions", "BM_NoSale", "flushes"}},
    {"a Cancel Sale", R"(a cancelled sale \(Cancel Sale\) (\d+))",
     {"bench_filed_transactions", "BM_CancelSale", "flushes"}},
    {"a park", R"(A park and a recall each make (\d+) disk flushes)", {"bench_park_recall", "BM_ParkAndRecall", "park_flushes"}},
    {"a recall", R"(A park and a recall each make (\d+) disk flushes)",
     {"bench_park_recall", "BM_ParkAndRecall", "recall_flushes"}},
    {"a park (benchmark row)", R"(\| park (\d+) flushes, recall \d+ flushes)",
     {"bench_park_recall", "BM_ParkAndRecall", "park_flushes"}},
    {"a recall (benchmark row)", R"(\| park \d+ flushes, recall (\d+) flushes)",
     {"bench_park_recall", "BM_ParkAndRecall", "recall_flushes"}},
    {"Z FINANCIAL with 100 tab accounts", R"(A Z FINANCIAL makes (\d+) disk flushes with 100 tab accounts)",
     {"bench_z_report", "BM_ZReportWithTheDayClose", "flushes"}},
    {"Z FINANCIAL (benchmark row)", R"(\| the Z financial report with the day's close[^|]*\| (\d+) flushes,)",
     {"bench_z_report", "BM_ZReportWithTheDayClose", "flushes"}},
    // One flush a tab file: 90 fewer than with 100.
    {"Z FINANCIAL with 10 tab files", R"(a till\s+with 10 tab files makes (\d+))",
     {"bench_z_report", "BM_ZReportWithTheDayClose", "flushes"}, {}, -90},
    {"a pay out", R"(A pay out makes (\d+) disk flushes)", {"bench_pay_out", "BM_PayOut", "flushes"}},
    {"the first pay out of a day", R"(The first pay out of a day makes (\d+) disk flushes)",
     {"bench_pay_out", "BM_FirstPayOutOfTheDay", "flushes"}},
    {"a pay out (benchmark row)", R"(\| a pay out of 12\.50 closed with its reason[^|]*\| (\d+) flushes)",
     {"bench_pay_out", "BM_PayOut", "flushes"}},
    {"a tab save", R"(SAVE TAB makes (\d+) disk flushes)", {"bench_tab_save", "BM_TabSave", "flushes"}},
    {"the first tab save of a day", R"(the first of a day on an account opened for the first time (\d+))",
     {"bench_tab_save", "BM_FirstTabSaveOfTheDay", "flushes"}},
    {"a tab save (benchmark row)", R"(\| SAVE TAB on an account reopened[^|]*\| (\d+) flushes)",
     {"bench_tab_save", "BM_TabSave", "flushes"}},
    {"the daily copies", R"(The maintenance program's daily copies make (\d+) disk flushes for both databases)",
     {"bench_daily_copies", "BM_DailyCopiesOfBothDatabases", "flushes"}},
    {"the daily copies (benchmark row)", R"(\| the maintenance program's daily copies of both databases[^|]*\| (\d+) flushes)",
     {"bench_daily_copies", "BM_DailyCopiesOfBothDatabases", "flushes"}},
    {"Z PLU", R"(\| the Z PLU report \(500 products sold[^|]*\| (\d+(?:\.\d+)?) flushes against)",
     {"bench_z_plu_report", "BM_ZPluBesidePlainFileWork/", "till_flushes", true}},
    {"Z2 PLU", R"(\| the Z2 PLU report and its clear of the period[^|]*\| (\d+(?:\.\d+)?) flushes against)",
     {"bench_z_plu_report", "BM_Z2PluBesidePlainFileWork/", "till_flushes", true}},
};

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// README's text with every run of blanks and line ends one space: a
// sentence is found however its lines were wrapped.
std::string Flowing(const std::string& text) { return std::regex_replace(text, std::regex(R"(\s+)"), " "); }

// The counter of `count` in the program's JSON report.
std::optional<double> Counted(const std::string& folder, const Count& count) {
  const std::optional<std::string> report = ReadFile(folder + "/" + count.program + ".json");
  if (!report) return std::nullopt;
  const std::string name = "\"name\": \"" + std::string(count.run);
  const std::size_t run = count.largest ? report->rfind(name) : report->find(name);
  if (run == std::string::npos) return std::nullopt;
  const std::size_t end = report->find('}', run);
  const std::string entry = report->substr(run, end == std::string::npos ? std::string::npos : end - run);
  std::smatch found;
  if (!std::regex_search(entry, found, std::regex("\"" + std::string(count.counter) + R"(": ([-+0-9.eE]+))"))) {
    return std::nullopt;
  }
  return std::stod(found[1].str());
}

// README's figure and the count it stands for, or the reason there is none.
bool Check(const std::string& readme, const std::string& folder, const Figure& figure) {
  std::smatch found;
  if (!std::regex_search(readme, found, std::regex(figure.pattern))) {
    std::fprintf(stderr, "%s: the figures file no longer states it as this check reads it (%s)\n", figure.what, figure.pattern);
    return false;
  }
  const double stated = std::stod(found[1].str());
  std::optional<double> counted = Counted(folder, figure.count);
  if (counted && figure.less.program != nullptr) {
    const std::optional<double> less = Counted(folder, figure.less);
    counted = less ? std::optional<double>(*counted - *less) : std::nullopt;
  }
  if (!counted) {
    std::fprintf(stderr, "%s: no count of %s %s in %s/%s.json\n", figure.what, figure.count.run, figure.count.counter,
                 folder.c_str(), figure.count.program);
    return false;
  }
  const double expected = *counted + figure.beyond_count;
  // A figure with a fraction is a mean over many rounds; one round counts whole flushes.
  const bool agrees = std::round(stated) == std::round(expected);
  std::printf("%-36s README %-6g counted %g%s\n", figure.what, stated, expected, agrees ? "" : "  <- differs");
  return agrees;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FIGURES.md REPORT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::optional<std::string> readme = ReadFile(argv[1]);
  if (!readme) {
    std::fprintf(stderr, "%s cannot be read\n", argv[1]);
    return 2;
  }
  const std::string text = Flowing(*readme);
  bool all = true;
  for (const Figure& figure : kFigures) all = Check(text, argv[2], figure) && all;
  return all ? 0 : 1;
}
