#include "tests/planted/day_world.h"

#include <stdexcept>

#include "app/clerk_passwords.h"
#include "app/clerk_rights.h"
#include "platform/basic/date.h"
#include "platform/db/recordset.h"
#include "platform/forms/form.h"
#include "platform/forms/user_input.h"
#include "tests/exchange/exchange_world.h"
#include "tests/tabs/storage_world.h"

namespace planted_day {

namespace fs = std::filesystem;

int Clerk::ShowMessageBox(const forms::MessageBoxRequest& request) {
  messages.push_back(request.prompt);
  for (const int answer : {forms::vbYes, forms::vbOK}) {
    if (forms::AnswerFits(request.buttons, answer)) return answer;
  }
  return forms::DefaultAnswer(request.buttons);
}

std::optional<std::string> Clerk::ShowInputBox(const forms::InputBoxRequest&) {
  if (inputs.empty()) return std::nullopt;
  std::string text = inputs.front();
  inputs.erase(inputs.begin());
  return text;
}

void Clerk::RunModal(forms::Form& form) {
  // A window the work does not close would hold the step for good.
  for (int tries = 0; form.IsShownModal(); ++tries) {
    form.App().DoEvents();
    if (!form.IsShownModal()) break;
    if (!modal_work || tries == 5) throw std::runtime_error("the window " + form.Name() + " stayed open");
    modal_work(form);
  }
}

DayRun::DayRun(const files::DataDirectory& data, basic::TestClock& clock) : app(clock, clerk, "orvex") {
  till_.emplace(data, clock, TillServices{printers, spooler, &pinger});
  program_.emplace(app, *till_);
  program_->Start();
  app.DoEvents();
  if (frmSplash* splash = program_->splash(); splash != nullptr && splash->IsLoaded()) {
    forms::FireTimer(splash->Timer10);
    app.DoEvents();
  }
  if (!program_->AcceptAgreement()) throw std::runtime_error("the agreement was not up");
  app.DoEvents();
  if (program_->sale_screen() == nullptr || !program_->sale_screen()->IsLoaded() || !till_->databases_open()) {
    throw std::runtime_error("the sale screen did not open");
  }
  LogOnClerk1();
}

void DayRun::LogOnClerk1() {
  db::Recordset clerks = OpenClerkTable(till_->media());
  if (!FindClerkRow(clerks, 1)) throw std::runtime_error("no clerk 1");
  CopyClerkRights(clerks, till_->state);
  till_->state.clerk_logged_on = true;
  till_->state.clerk_number = 1;
}

FenmarRun::FenmarRun(const files::DataDirectory& data, basic::TestClock& clock) : app(clock, clerk, "fenmar") {
  maintenance_.emplace(data, clock);
  maintenance_->busy_timeout_ms = 0;
  program_.emplace(app, *maintenance_);
  program_->Start();
  app.DoEvents();
  if (program_->window() == nullptr || !program_->window()->IsLoaded()) throw std::runtime_error("fenmar did not open");
}

basic::TestClock DayClock() { return basic::TestClock(basic::DateTime(2026, 3, 5, 14, 32, 5)); }

namespace {

constexpr const char* kSavedVisit =
    "\"-1\",\"TAB 5 OPENED...(ANNA)\",0,0,1,0,0\r\n"
    "\"101\",\"BURGER\",1,30,1,0,0\r\n"
    "\"0\",\"NEW BALANCE\",0,30,1,0,0\r\n"
    "\"-1\",\"                                   00041\",0,0,1,0,0\r\n";

// A product line of a transfer file: the kind (1 added, 0 changed), the
// number, the name and the rest of its 65 values empty.
std::string ProductLine(int kind, int number, const std::string& name) {
  return std::to_string(kind) + "," + std::to_string(number) + "," + name + std::string(62, ',');
}

void Build(const common_test::TempDataDir& dir) {
  storage_test::Build(dir, false);
  {
    basic::TestClock clock = DayClock();
    print::TestPrinterBackend printers;
    print::RecordingSpooler spooler;
    Till till(dir.data(), clock, TillServices{printers, spooler});
    till.OpenDatabases();
    db::Database& db = till.veldo();
    db.Execute("UPDATE media SET receipt_number = 41 WHERE rowid = 1");
    db.Execute("UPDATE Tabs SET active = -1, Tab_Total = 300000, cust_name = 'ANNA' WHERE ID = 5");
    db.Execute("UPDATE Flags SET TABS = -1");
    exchange_test::ExchangeWorld::SetTill(till, 2, true, "10.0.0.2");
  }
  dir.Write("TAB/TAB5.NEW", kSavedVisit);
  // What the master left for this till, and this till's stock moves so far.
  dir.Write("IN/PLU.TXT", common_test::CrLf({ProductLine(1, 102, "TEA")}));
  dir.Write("IN/GROUP.TXT", common_test::CrLf({"7,HOT FOOD"}));
  dir.Write("OUT/STOCK.TXT", common_test::CrLf({"101,1"}));
  // As the master: a product staged for POS 2, whose closed stock batch waits.
  dir.Write("NEW/POS2/PLU.TXT", common_test::CrLf({ProductLine(1, 103, "COFFEE")}));
  // For a till whose row is off: it waits there until deleted.
  dir.Write("NEW/POS4/PLU.TXT", common_test::CrLf({ProductLine(1, 104, "WATER")}));
  // A parked sale of an earlier day, on this PC as the storage server keeps them.
  dir.Write("STORAGE/31.txt", "\"101\",\"BURGER\",1,45,1,0,0\r\n");
  dir.Write("tills/10.0.0.2/media.mdb", "");
  fs::create_directories(dir.path("tills/10.0.0.2/IN"));
  dir.Write("tills/10.0.0.2/OUT/MSTOCK.TXT", common_test::CrLf({"101,2"}));
}

}  // namespace

void PrepareDay(const common_test::TempDataDir& dir) {
  static const common_test::TempDataDir world;
  static const bool built = (Build(world), true);
  (void)built;
  fs::copy(world.data().root(), dir.data().root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  dir.Write("SITE.INI", "TILLS_ROOT=" + dir.path("tills").string() + "\n");
}

}  // namespace planted_day
