// Every key of the sale screen pressed in every state of it a day reaches,
// each checked against a model of what the key may do there, stated from
// the keys' rules and never read from a run of the till:
// - no account but the one chosen (before the key, or by it) changes: its
//   Tabs row and its TAB files;
// - the product keys show their products while a product page shows;
// - the amount due is the sum of the open sale's lines;
// - every figure booked is what the lines the key wrote book: the takings
//   are the tenders less the change and the pay outs, the clerk's takings
//   the same less his tips, each product's stock and sales its quantities
//   filed in the journal;
// - a key the rules refuse in that state writes nothing (SALE.NEW, the
//   journal, every file and both databases as they were) and says why.
// The numbers a clerk types are drawn from a seed (ORVEX_EVERY_STATE_SEED,
// else a fixed one), named in every failure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/password_hash.h"
#include "platform/basic/val.h"
#include "tests/every_state/sale_screen_keys.h"
#include "tests/every_state/sale_screen_states.h"
#include "tests/tabs/closed_sale_books.h"

namespace {

using counter_test::Program;
using every_key::Found;
using every_state::Key;
using every_state::Kind;
using every_state::State;
using every_state::Typing;

namespace fs = std::filesystem;

constexpr unsigned kDefaultSeed = 20261217;
constexpr const char* kJournal = "jnl/5032026.txt";

unsigned Seed() {
  const char* seed = std::getenv("ORVEX_EVERY_STATE_SEED");
  return seed != nullptr ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : kDefaultSeed;
}

// ---------------------------------------------------------------------------
// The shop: the every-key shop and what the states need besides.

void BuildShop(const common_test::TempDataDir& dir) {
  every_key::BuildShop(dir);
  Program program(dir.data());
  db::Database& veldo = program.till.veldo();
  veldo.Execute("DELETE FROM Products WHERE PRODUCTID IN (1, 2)");
  sale_test::AddProduct(veldo, 1, every_state::kFirstPage[0], 15, 15, true, true, false);
  sale_test::AddProduct(veldo, 2, every_state::kFirstPage[1], 12.5, 12.5, false, true, false);
  veldo.Execute("UPDATE Products SET photo = 'NONE', main_stk_item = PRODUCTID, ratio2 = 1, group_number = 1, "
                "groupb_num = 101");
  db::Database& media = program.till.media();
  media.Execute("UPDATE Tabs SET active = -1, Tab_Total = 400000, cust_name = 'BOB' WHERE ID = 1");
  media.Execute("UPDATE media SET storage_ip = ? WHERE rowid = 1", {basic::Variant(std::string(every_state::kStorageTill))});
  media.Execute("UPDATE clerk SET pass_auth = ? WHERE clerknum = 2",
                {basic::Variant(HashPassword(std::string(every_state::kSupervisorPassword)))});
  std::string buttons;
  for (int number = 1; number <= kButtonRecordCount; ++number) {
    ButtonRecord record = DefaultButtonRecord(number);
    // VOID, REFUND and PRICE O/R locked.
    if (number == 2 || number == 3 || number == 20) record.password_flag = 1;
    buttons += ButtonRecordLine(record) + "\r\n";
  }
  dir.Write("BUTTONS.INF", buttons);
  dir.Write("TAB/TAB1.NEW", every_state::kBobsVisit);
  fs::create_directories(dir.path("tills/10.0.0.77/IN"));
  fs::create_directories(dir.path("tills/10.0.0.77/STORAGE"));
  dir.Write("tills/10.0.0.77/media.mdb", "");
}

const common_test::TempDataDir& Shop() {
  static const common_test::TempDataDir shop;
  static const bool built = (BuildShop(shop), true);
  (void)built;
  return shop;
}

// ---------------------------------------------------------------------------
// What the model reads of the till.

struct Seen {
  Found books;
  std::map<int, std::string> accounts;  // each Tabs row: name, balance, open, billed
  std::vector<std::string> captions;    // product keys 0..39
  basic::Currency balance_due;
  std::size_t messages = 0;
  std::vector<std::string> said;        // every message box's text so far
  std::string databases;                // every row, read where a refusal is checked
};

Seen See(Program& p, const fs::path& root, bool with_databases) {
  Seen seen;
  seen.books = every_key::FindBooks(p, root);
  seen.books.files.erase("site.ini");  // names the copy's own folder
  db::Recordset tabs = p.till.media().OpenRecordset("Tabs");
  for (int account = 1; !tabs.Eof(); tabs.MoveNext(), ++account) {
    seen.accounts[account] = tabs.Field("cust_name").ToString() + " " + tabs.Field("Tab_Total").ToString() + " " +
                             tabs.Field("active").ToString() + " " + tabs.Field("bill_prnt").ToString();
  }
  for (int k = 0; k < 40; ++k) seen.captions.push_back(p.form.Command1[k].Caption());
  seen.balance_due = p.till.state.balance_due;
  for (const auto& record : p.dialogs.Dialogs()) {
    if (record.kind != forms::ScriptedDialogHost::Record::Kind::Message) continue;
    ++seen.messages;
    seen.said.push_back(record.prompt);
  }
  if (with_databases) seen.databases = sale_test::DatabasesText(p.till.veldo(), {});
  return seen;
}

// A sale file line cut into its fields: code, description, quantity, amount.
struct SaleLine {
  std::string code;
  std::string description;
  double quantity = 0;
  double amount = 0;
};
std::optional<SaleLine> Parse(const std::string& text) {
  // "code","description",quantity,amount,clerk,printer,flag
  if (text.size() < 2 || text[0] != '"') return std::nullopt;
  const std::size_t code_end = text.find('"', 1);
  if (code_end == std::string::npos || text.compare(code_end, 3, "\",\"") != 0) return std::nullopt;
  const std::size_t description_end = text.find("\",", code_end + 3);
  if (description_end == std::string::npos) return std::nullopt;
  SaleLine line;
  line.code = text.substr(1, code_end - 1);
  line.description = text.substr(code_end + 3, description_end - code_end - 3);
  std::istringstream numbers(text.substr(description_end + 2));
  char comma = 0;
  numbers >> line.quantity >> comma >> line.amount;
  return line;
}

bool IsTender(const std::string& word) {
  return word == "CASH" || word == "CARD" || word == "EFT" || word == "VOUCHER";
}
bool IsProduct(const SaleLine& line) { return std::atoi(line.code.c_str()) > 0; }

// The lines of `after` that `before` lacks, as a multiset: the lines a key
// wrote, wherever they went (SALE.NEW, the journal, a parked sale).
std::vector<std::string> Written(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  std::multiset<std::string> had(before.begin(), before.end());
  std::vector<std::string> written;
  for (const std::string& line : after) {
    const auto found = had.find(line);
    if (found != had.end()) {
      had.erase(found);
    } else {
      written.push_back(line);
    }
  }
  return written;
}

// Every line the sale's records hold: SALE.NEW, the journal, the parked
// sales of this till and of the storage till.
std::vector<std::string> SaleRecords(const Found& books) {
  std::vector<std::string> lines;
  if (books.sale_new) lines = *books.sale_new;
  for (const auto& [name, held] : books.files) {
    if (name == kJournal || name.starts_with("storage/") || name.starts_with("tills/10.0.0.77/storage/")) {
      lines.insert(lines.end(), held.begin(), held.end());
    }
  }
  return lines;
}

// The amount due of an open sale by its lines: its items, quantities,
// discounts, tip and brought-forward balance, less its tenders.
std::optional<double> DueOfLines(const std::vector<std::string>& lines) {
  double due = 0;
  for (const std::string& text : lines) {
    const std::optional<SaleLine> line = Parse(text);
    if (!line) continue;
    if (line->description == "Item Count" || line->description == "CHANGE") return std::nullopt;  // closed
    if (IsProduct(*line) || line->code == "-3" || line->code == "-4") {  // items; discounts on goods with and without VAT
      due += line->amount;
    } else if (line->code == "0" && (line->description.starts_with("@") || line->description == "TIP" ||
                                     line->description.starts_with("Balance B/F"))) {
      due += line->amount;
    } else if (line->code == "0" && IsTender(line->description)) {
      due -= line->amount;
    }
  }
  return due;
}

double Figure(const std::map<std::string, double>& figures, const std::string& name) {
  const auto found = figures.find(name);
  return found == figures.end() ? 0 : found->second;
}

// ---------------------------------------------------------------------------
// The model: where a product page shows after the key, which accounts may
// change, whether the key is refused.

// The product page shown after `key` in `state`; none when the keys show
// something else (the accounts, a group's list) or the model does not say.
std::optional<int> ProductPageAfter(const State& state, const Key& key) {
  const std::string name = key.name;
  if (state.tab_keys) {
    // Choosing an account, or leaving tab mode, brings the products back.
    if (name == "product_key_1" || name == "save_tab") return 0;
    return std::nullopt;
  }
  if (name == "open_tab") return state.clerk ? std::nullopt : std::optional<int>(0);
  if (name == "group_key_1" || name == "page_up") return std::nullopt;
  if (name == "page_down") return state.clerk ? std::optional<int>(1) : std::nullopt;
  return 0;
}

std::vector<std::string> PageCaptions(int page) {
  std::vector<std::string> captions(40);
  static const std::map<int, std::string> kProducts = {
      {1, every_state::kFirstPage[0]}, {2, every_state::kFirstPage[1]}, {101, "BURGER"}, {102, "CHIPS"},
      {1005, "LARGE BURGER"}};
  for (int k = 0; k < 40; ++k) {
    const auto product = kProducts.find(page * 40 + k + 1);
    if (product != kProducts.end()) captions[k] = product->second;
  }
  return captions;
}

std::set<int> AccountsThatMayChange(const State& state, const Typing& typing, const Key& key) {
  std::set<int> accounts;
  if (const int chosen = every_state::ChosenAccount(state, typing)) accounts.insert(chosen);
  if (state.tab_keys && std::string(key.name) == "product_key_1") accounts.insert(every_state::kBob);
  return accounts;
}

// Why the rules refuse `key` in `state`; none when they let it act.
std::optional<std::string> Refusal(const State& state, const Key& key) {
  const std::string name = key.name;
  if (!state.clerk && key.needs_clerk) return "no clerk is logged on";
  if (state.tab_keys && name != "product_key_1" && (key.kind == Kind::kLine || key.kind == Kind::kPayOut)) {
    return "no account is chosen";
  }
  if (state.password_waiting &&
      (name == "void_key" || name == "refund_key" || name == "cancel_sale" || name == "price_shift" ||
       name == "no_sale")) {
    return "a key waits for its password";
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// The checks, each a kind of its own so that a fault mended elsewhere can be
// named by it.

enum class Check { kAccounts, kProductKeys, kAmountDue, kBookings, kRefusal, kSoldOnce, kToldAtStart };

const char* CheckName(Check check) {
  switch (check) {
    case Check::kAccounts: return "accounts";
    case Check::kProductKeys: return "product_keys";
    case Check::kAmountDue: return "amount_due";
    case Check::kBookings: return "bookings";
    case Check::kRefusal: return "refusal";
    case Check::kSoldOnce: return "sold_once";
    case Check::kToldAtStart: return "told_at_start";
  }
  return "";
}


// What a key pressed in a state did that the model does not allow, each
// finding under its check.
struct Finding {
  Check check;
  std::string what;
};

class CellChecks {
 public:
  CellChecks(const State& state, const Typing& typing, const Key& key) : state_(state), typing_(typing), key_(key) {}

  // The checks that hold whatever state the keys before reached: the amount
  // due and what is booked.
  std::vector<Finding> RunAnyState(const Seen& before, const Seen& after) {
    CheckAmountDue(after);
    CheckBookings(before, after);
    return std::move(findings_);
  }

  std::vector<Finding> Run(const Seen& before, const Seen& after) {
    CheckAccounts(before, after);
    CheckProductKeys(after);
    CheckAmountDue(after);
    CheckBookings(before, after);
    if (const std::optional<std::string> why = Refusal(state_, key_)) CheckRefusal(before, after, *why);
    if (std::string(key_.name) == "recall_parked_sale") CheckSoldOnce(before, after);
    return std::move(findings_);
  }

 private:
  const State& state() const { return state_; }
  const Key& key() const { return key_; }
  void Find(Check check, const std::string& what) {
    if (!what.empty()) findings_.push_back({check, what});
  }

  void CheckAccounts(const Seen& before, const Seen& after) {
    const std::set<int> may_change = AccountsThatMayChange(state(), typing_, key());
    std::ostringstream apart;
    for (const auto& [account, row] : after.accounts) {
      if (may_change.contains(account)) continue;
      if (before.accounts.at(account) != row) {
        apart << "account " << account << " row " << before.accounts.at(account) << " became " << row << "\n";
      }
    }
    std::set<std::string> names;
    for (const Seen* seen : {&before, &after}) {
      for (const auto& [name, lines] : seen->books.files) names.insert(name);
    }
    for (const std::string& name : names) {
      if (!name.starts_with("tab/tab")) continue;
      const int account = std::atoi(name.c_str() + 7);
      if (may_change.contains(account)) continue;
      const auto was = before.books.files.find(name);
      const auto is = after.books.files.find(name);
      const bool same = (was == before.books.files.end()) == (is == after.books.files.end()) &&
                        (was == before.books.files.end() || was->second == is->second);
      if (!same) apart << name << " changed\n";
    }
    Find(Check::kAccounts, apart.str());
  }

  void CheckProductKeys(const Seen& after) {
    const std::optional<int> page = ProductPageAfter(state(), key());
    if (!page) return;
    const std::vector<std::string> wanted = PageCaptions(*page);
    std::ostringstream apart;
    for (int k = 0; k < 40; ++k) {
      if (after.captions[k] != wanted[k]) {
        apart << "key " << k + 1 << " reads \"" << after.captions[k] << "\", wanted \"" << wanted[k] << "\"\n";
      }
    }
    Find(Check::kProductKeys, apart.str());
  }

  void CheckAmountDue(const Seen& after) {
    if (!after.books.sale_new) return;
    const std::optional<double> due = DueOfLines(*after.books.sale_new);
    if (!due) return;
    const double shown = static_cast<double>(after.balance_due.raw()) / 10000;
    if (std::fabs(shown - *due) > 0.005) {
      std::ostringstream apart;
      apart << "amount due " << shown << ", the lines sum to " << *due << "\n";
      for (const std::string& line : *after.books.sale_new) apart << "  " << line << "\n";
      Find(Check::kAmountDue, apart.str());
    }
  }

  void CheckBookings(const Seen& before, const Seen& after) {
    const std::vector<std::string> written = Written(SaleRecords(before.books), SaleRecords(after.books));
    double tendered = 0;
    for (const std::string& text : written) {
      const std::optional<SaleLine> line = Parse(text);
      if (!line || line->code != "0") continue;
      if (IsTender(line->description)) tendered += line->amount;
      if (line->description == "CHANGE") tendered -= line->amount;
    }
    const auto change = [&](const std::map<std::string, double> Found::*figures, const std::string& name) {
      return Figure(after.books.*figures, name) - Figure(before.books.*figures, name);
    };
    const double paid_out = change(&Found::media, "POtotal");
    const double takings = change(&Found::media, "Cash") + change(&Found::media, "credit_card") +
                           change(&Found::media, "EFT") + change(&Found::media, "other_media");
    std::ostringstream apart;
    if (std::fabs(takings - (tendered - paid_out)) > 0.005) {
      apart << "takings moved " << takings << ", the tender lines written less change and pay outs say "
            << tendered - paid_out << "\n";
    }
    const double clerk = change(&Found::clerk, "clerk_total");
    const double tips = change(&Found::clerk, "tip");
    if (std::fabs(clerk - (takings - tips)) > 0.005) {
      apart << "clerk's takings moved " << clerk << ", the takings less tips say " << takings - tips << "\n";
    }
    // The products filed in the journal, but for a cancelled sale's.
    std::map<std::string, double> filed;
    const auto journal_before = before.books.files.find(kJournal);
    const auto journal_after = after.books.files.find(kJournal);
    if (journal_after != after.books.files.end()) {
      const std::size_t from = journal_before == before.books.files.end() ? 0 : journal_before->second.size();
      std::map<std::string, double> block;
      for (std::size_t n = from; n < journal_after->second.size(); ++n) {
        const std::optional<SaleLine> line = Parse(journal_after->second[n]);
        if (!line) continue;
        if (IsProduct(*line)) block[line->code] += line->quantity;
        if (line->description.find("SALE CANCELLED") != std::string::npos) block.clear();
        if (line->code == "-1" && line->description.starts_with("#")) {  // a sale's sign-off ends it
          for (const auto& [code, quantity] : block) filed[code] += quantity;
          block.clear();
        }
      }
      for (const auto& [code, quantity] : block) filed[code] += quantity;
    }
    for (const std::string product : {"1", "2", "101", "102", "1005"}) {
      const double stock = change(&Found::products, product + " soh");
      const double sold =
          change(&Found::products, product + " qty_sold_P1") + change(&Found::products, product + " qty_sold_P2");
      const double wanted = Figure(filed, product);
      if (std::fabs(stock + wanted) > 0.0005 || std::fabs(sold - wanted) > 0.0005) {
        apart << "product " << product << " stock moved " << stock << " and sold " << sold << ", the journal files "
              << wanted << "\n";
      }
    }
    if (!apart.str().empty()) {
      apart << "the lines written:\n";
      for (const std::string& line : written) apart << "  " << line << "\n";
    }
    Find(Check::kBookings, apart.str());
  }

  void CheckRefusal(const Seen& before, const Seen& after, const std::string& why) {
    std::ostringstream apart;
    if (before.books.sale_new != after.books.sale_new) apart << "SALE.NEW changed\n";
    for (const auto& [name, lines] : after.books.files) {
      const auto was = before.books.files.find(name);
      if (was == before.books.files.end() || was->second != lines) apart << name << " written\n";
    }
    for (const auto& [name, lines] : before.books.files) {
      if (!after.books.files.contains(name)) apart << name << " gone\n";
    }
    if (before.databases != after.databases) apart << "the databases changed\n";
    if (after.messages == before.messages) apart << "no message said why\n";
    if (!apart.str().empty()) Find(Check::kRefusal, "refused (" + why + ") but:\n" + apart.str());
  }

  // A recall brings back no sale the journal holds as sold: the product
  // lines it opens are not all lines of the journal already.
  void CheckSoldOnce(const Seen& before, const Seen& after) {
    if (before.books.sale_new || !after.books.sale_new) return;
    const auto journal = before.books.files.find(kJournal);
    if (journal == before.books.files.end()) return;
    std::vector<std::string> products;
    for (const std::string& text : *after.books.sale_new) {
      const std::optional<SaleLine> line = Parse(text);
      if (line && IsProduct(*line)) products.push_back(text);
    }
    if (products.empty() || !Written(journal->second, products).empty()) return;
    std::string apart = "the recall opened a sale the journal holds as sold:\n";
    for (const std::string& line : *after.books.sale_new) apart += "  " + line + "\n";
    Find(Check::kSoldOnce, apart);
  }

  const State& state_;
  const Typing& typing_;
  const Key& key_;
  std::vector<Finding> findings_;
};

// ---------------------------------------------------------------------------
// The runs: a state is reached afresh for each key, on a copy of the shop
// (the till's clock is the test's, so each reach leaves the same books).

class EveryKeyInEveryState : public ::testing::TestWithParam<const State*> {
 protected:
  const State& state() const { return *GetParam(); }

  // The state reached on a fresh copy of the shop.
  std::unique_ptr<Program> Reach(const common_test::TempDataDir& dir, const Typing& typing) {
    every_key::Copy(Shop(), dir);
    dir.Write("SITE.INI", "TILLS_ROOT=" + dir.path("tills").string() + "\n");
    // A state reached before a restart is reached by a clerk; the restart
    // then leaves none logged on.
    std::unique_ptr<Program> program = state().clerk || state().restarted ? counter_test::Start(dir.data())
                                                                           : every_state::StartWithoutClerk(dir.data());
    program->pinger.SetAnswering(every_state::kStorageTill, true);
    state().reach(*program, typing);
    if (state().restarted) {
      program.reset();
      program = every_state::StartWithoutClerk(dir.data());
      program->pinger.SetAnswering(every_state::kStorageTill, true);
    }
    return program;
  }

  // `key` pressed in the state; what the checks found.
  std::vector<Finding> Press(const Seen& before, const Key& key, const Typing& typing) {
    common_test::TempDataDir dir;
    std::unique_ptr<Program> program = Reach(dir, typing);
    try {
      key.press(*program, typing);
    } catch (const std::exception& error) {
      return {{Check::kBookings, std::string("the key threw: ") + error.what()}};
    }
    const Seen after = See(*program, dir.data().root(), Refusal(state(), key).has_value());
    return CellChecks(state(), typing, key).Run(before, after);
  }

  // The start's box names what it set aside.
  void ExpectToldAtStart(const Seen& seen) {
    for (const std::string& message : seen.said) {
      bool names_all = true;
      for (const std::string& word : state().told_at_start) names_all = names_all && message.find(word) != std::string::npos;
      if (names_all) return;
    }
    std::string said;
    for (const std::string& message : seen.said) said += "  " + message + "\n";
    const std::string what = "the start told nothing of the account's lines it set aside; it said:\n" + said;
    ADD_FAILURE() << what;
  }

  // From the state, a walk of keys drawn from the seed, as a clerk slips
  // from one to the next: after each, the amount due and the books.
  void Walk(const Typing& typing, unsigned seed) {
    common_test::TempDataDir dir;
    std::unique_ptr<Program> program = Reach(dir, typing);
    std::mt19937 draw(seed + static_cast<unsigned>(GetParam() - every_state::kStates));
    std::uniform_int_distribution<std::size_t> next(0, std::size(every_state::kKeys) - 1);
    Seen before = See(*program, dir.data().root(), false);
    std::string walked;
    for (int step = 0; step < kWalkSteps; ++step) {
      const Key& key = every_state::kKeys[next(draw)];
      walked += std::string(walked.empty() ? "" : ", ") + key.name;
      try {
        key.press(*program, typing);
      } catch (const std::exception& error) {
        ADD_FAILURE() << "walk " << walked << ": the key threw: " << error.what();
        return;
      }
      Seen after = See(*program, dir.data().root(), false);
      for (const Finding& finding : CellChecks(state(), typing, key).RunAnyState(before, after)) {
        ADD_FAILURE() << "walk " << walked << ": " << CheckName(finding.check) << ": " << finding.what;
      }
      before = std::move(after);
    }
  }
  static constexpr int kWalkSteps = 12;
};

TEST_P(EveryKeyInEveryState, EveryKeyHoldsTheModel) {
  const unsigned seed = Seed();
  const Typing typing = every_state::TypingOfSeed(seed);
  SCOPED_TRACE("seed " + std::to_string(seed) + " (" + every_state::Said(typing) + "), state " + state().name);
  if (std::getenv("ORVEX_EVERY_STATE_SAY") != nullptr) std::cout << "seed " << seed << ": " << every_state::Said(typing) << "\n";
  Seen before;
  {
    common_test::TempDataDir dir;
    std::unique_ptr<Program> program = Reach(dir, typing);
    before = See(*program, dir.data().root(), true);
  }
  if (!state().told_at_start.empty()) {
    ExpectToldAtStart(before);
    return;
  }
  for (const Key& key : every_state::kKeys) {
    for (const Finding& finding : Press(before, key, typing)) {
      ADD_FAILURE() << key.name << ": " << CheckName(finding.check) << ": " << finding.what;
    }
  }
  Walk(typing, seed);
}

std::vector<const State*> States() {
  std::vector<const State*> states;
  for (const State& state : every_state::kStates) states.push_back(&state);
  return states;
}

std::string StateName(const ::testing::TestParamInfo<const State*>& info) { return info.param->name; }

INSTANTIATE_TEST_SUITE_P(EachState, EveryKeyInEveryState, ::testing::ValuesIn(States()), StateName);

}  // namespace
