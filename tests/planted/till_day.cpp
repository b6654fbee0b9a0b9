/*
 * Each step of the day is a named check that starts a fresh DayRun or FenmarRun over the same data
 * directory through OnNewStart, works the keys, and then judges the step by the files it left.
 * TheDay builds the list once, and NextSaleCloses uses the same helpers. The steps share nothing
 * but the data directory, so they must run in order: account 5 is saved before it is billed and
 * settled, and a sale is parked before it is recalled. A start that throws, or any exception
 * during the work, makes the step false rather than failing the caller.
 */
#include "tests/planted/till_day.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "fenmar/dbutils.h"
#include "platform/basic/currency.h"
#include "platform/forms/form.h"
#include "platform/forms/user_input.h"
#include "reports/report_menu.h"
#include "tests/planted/day_world.h"
#include "tests/tabs/storage_world.h"
#include "utilities/clear_totals.h"
#include "utilities/util_form.h"

namespace planted_day {

namespace {

using basic::Currency;
using common_test::TempDataDir;

// The parked sale on the storage till's share, mounted under tills/: the park step expects it to
// be there and the recall step expects it to be gone.
constexpr const char* kParkedOnShare = "tills/10.0.0.77/STORAGE/341.txt";
constexpr const char* kAdministratorCode = "5027";
constexpr const char* kMaintenanceCode = "9073";

// The step's work on a new start of the program (the till, or fenmar with
// the till not running); a start refused, or a step ended by an exception,
// is a step not done.
template <class Run, class Work>
bool OnNewStart(const TempDataDir& dir, Work work) {
  // Anything thrown, from a sale screen that does not open to a modal window without its key, is
  // caught here and counts as a step not done.
  try {
    // Every start gets a new clock at the same moment of the day, so the dated names the checks
    // look for are the same in every step.
    basic::TestClock clock = DayClock();
    Run run(dir.data(), clock);
    // The run is torn down after the work returns, and the result is taken before that.
    return work(run);
  } catch (...) {
    return false;
  }
}

template <class Work>
bool OnTill(const TempDataDir& dir, Work work) {
  return OnNewStart<DayRun>(dir, work);
}

template <class Work>
bool OnFenmar(const TempDataDir& dir, Work work) {
  return OnNewStart<FenmarRun>(dir, work);
}

// What the till's file `name` holds; nothing when it is not a regular file
// (a planted pipe is never opened, so the check itself does not wait).
std::string Contents(const TempDataDir& dir, const char* name) {
  std::error_code error;
  // symlink_status does not follow a link, so a planted link or pipe reads as empty, the same as a
  // missing file, and nothing is opened.
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(dir.path(name), error)) ? dir.Read(name) : "";
}

bool Holds(const TempDataDir& dir, const char* file, const char* text) {
  return Contents(dir, file).find(text) != std::string::npos;
}

bool Told(const DayRun& run, const std::string& message) {
  // A message counts only when its whole text matches.
  return std::count(run.clerk.messages.begin(), run.clerk.messages.end(), message) > 0;
}

void RingUpBurger(DayRun& run) {
  run.form().info.SetText("101");
  std::int16_t item_ref = -3;
  run.form().RingUpItem(item_ref);
}

bool SaleOpen(DayRun& run) { return run.till().state.sale_active; }

// A cash close of the open sale: true when it closed.
bool CloseInCash(DayRun& run, const TempDataDir& dir) {
  // A close with no open sale is not a close.
  if (!SaleOpen(run)) return false;
  run.form().TenderCash(Currency::FromInt(100));
  // Closed means the till's sale flag is off and SALE.NEW has gone: 100 tendered covers the open
  // sale.
  return !SaleOpen(run) && !dir.Exists("SALE.NEW");
}

// OPEN TAB, then the key of account 5 on the first page.
void OpenAccount5(DayRun& run) {
  run.form().Command14_Click();
  run.form().Command1_Click(4);
}

// STORAGE: the open sale parked, or with none open sale 341 recalled.
void PressStorage(DayRun& run) {
  // With no sale open, typing 341 picks the sale to recall; with one open, the same click parks it
  // instead.
  if (!SaleOpen(run)) run.form().Text5.SetText("341");
  run.form().Frame5.SetVisible(true);
  run.form().storage_Click();
}

// The exchange tick of the sale screen, as POS `pos`.
void ExchangeTick(DayRun& run, std::uint8_t pos) {
  // The POS number is set before the timer fires, so the tick acts as that till: 3 for the intake,
  // 1 for the delivery.
  run.till().state.pos_number = pos;
  forms::FireTimer(run.form().Timer1);
}

// A key of the report menu, the cash declared as counted.
template <class Key>
bool Report(DayRun& run, Key key) {
  Reports menu(run.app, run.till());
  menu.Load();
  // Every modal window the report opens is ended by its Command1, the cash declared as counted. A
  // window without that key throws, and the step is not done.
  run.clerk.modal_work = [](forms::Form& shown) {
    forms::Control* counted = shown.FindControl("Command1");
    if (counted == nullptr) throw std::runtime_error("no key to end " + shown.Name());
    forms::ClickControl(*counted);
  };
  (menu.*key).Click.Raise();
  // The step is done when any document reached the printer backend of this run.
  return !run.printers.documents().empty();
}

template <class Key>
void Utility(DayRun& run, Key key) {
  Util util(run.app, run.till());
  util.Load();
  (util.*key).Click.Raise();
}

bool InitializeSystem(DayRun& run, const TempDataDir& dir) {
  Clear_Totals window(run.app, run.till());
  window.Load();
  window.totalchk.SetValue(forms::vbChecked);
  // The administrator code is queued for the input box that the click asks for.
  run.clerk.inputs = {kAdministratorCode};
  window.Command1.Click.Raise();
  // SALE.OLD must read as empty, whether it is missing or emptied, and the day's journal must be
  // gone.
  return Contents(dir, "SALE.OLD").empty() && !dir.Exists("JNL/5032026.TXT");
}

// A repair key, the maintenance code given and the repair confirmed.
bool Repair(FenmarRun& run, forms::CommandButton& key, const std::string& done) {
  run.clerk.inputs = {kMaintenanceCode};
  forms::ClickControl(key);
  // Queued work runs before the messages are counted.
  run.app.DoEvents();
  // Exactly one message with this text, so the first repair's message does not count for the
  // second key, whose text differs.
  return std::count(run.clerk.messages.begin(), run.clerk.messages.end(), done) == 1;
}

std::vector<DayStep> Steps() {
  return {
      {"the cash close of the sale left open", [](const TempDataDir& dir) {
         return OnTill(dir, [&](DayRun& run) { return CloseInCash(run, dir) && Holds(dir, "SALE.OLD", "BURGER"); });
       }},
      {"a part payment", [](const TempDataDir& dir) {
         return OnTill(dir, [&](DayRun& run) {
           RingUpBurger(run);
           run.form().TenderCash(Currency::FromInt(20));
           return SaleOpen(run) && Holds(dir, "SALE.NEW", "STILL DUE");
         });
       }},
      {"the cash close of the rest", [](const TempDataDir& dir) {
         return OnTill(dir, [&](DayRun& run) { return CloseInCash(run, dir); });
       }},
      {"account 5 saved", [](const TempDataDir& dir) {
         return OnTill(dir, [&](DayRun& run) {
           OpenAccount5(run);
           RingUpBurger(run);
           run.form().Command27_Click();
           const std::string visit = Contents(dir, "TAB/TAB5.NEW");
           // find differs from rfind only when BURGER occurs at least twice: with one occurrence
           // they are equal, and with none both are npos. So the visit must hold the line just
           // rung up beside an earlier one.
           return !SaleOpen(run) && visit.find("BURGER") != visit.rfind("BURGER");
         });
       }},
      {"account 5 billed", [](const TempDataDir& dir) {
         return OnTill(dir, [&](DayRun& run) {
           OpenAccount5(run);
           run.form().Command11_Click();
           return !SaleOpen(run) && dir.Exists("TAB/TAB5.BIL");
         });
       }},
      {"account 5 settled", [](const TempDataDir& dir) {
         return OnTill(dir, [&](DayRun& run) {
           OpenAccount5(run);
           // Settled means the account's open visit file TAB5.NEW has gone.
           run.form().TenderTabPayment(1, Currency::FromInt(100));
           return !SaleOpen(run) && !dir.Exists("TAB/TAB5.NEW");
         });
       }},
      {"a sale parked", [](const TempDataDir& dir) {
         return OnTill(dir, [&](DayRun& run) {
           RingUpBurger(run);
           PressStorage(run);
           return !SaleOpen(run) && dir.Exists(kParkedOnShare);
         });
       }},
      {"the parked sale recalled and closed", [](const TempDataDir& dir) {
         return OnTill(dir, [&](DayRun& run) {
           PressStorage(run);
           return CloseInCash(run, dir) && !dir.Exists(kParkedOnShare);
         });
       }},
      {"the intake of the master's files", [](const TempDataDir& dir) {
         return OnTill(dir, [&](DayRun& run) {
           ExchangeTick(run, 3);
           // The intake took IN/PLU.TXT and wrote the stock moves to OUT/MSTOCK.TXT.
           return !dir.Exists("IN/PLU.TXT") && dir.Exists("OUT/MSTOCK.TXT");
         });
       }},
      {"the master's delivery to POS 2", [](const TempDataDir& dir) {
         return OnTill(dir, [&](DayRun& run) {
           ExchangeTick(run, 1);
           // The step is judged after two ticks as POS 1.
           ExchangeTick(run, 1);
           // Delivered means the file reached POS 2's IN on its share and the staged copy is
           // removed.
           return dir.Exists("tills/10.0.0.2/IN/PLU.TXT") && !dir.Exists("NEW/POS2/PLU.TXT");
         });
       }},
      {"X FINANCIAL", [](const TempDataDir& dir) {
         return OnTill(dir, [&](DayRun& run) { return Report(run, &Reports::XFIN); });
       }},
      {"Z FINANCIAL", [](const TempDataDir& dir) {
         return OnTill(dir, [&](DayRun& run) {
           // The Z close is also judged by the weekday backup it writes beside the data directory.
           return Report(run, &Reports::ZFIN) && dir.Exists("reports/zfin532026.txt") &&
                  dir.Exists("../backup/THURSDAY/media.mdb");
         });
       }},
      {"Z PLU", [](const TempDataDir& dir) {
         return OnTill(dir, [&](DayRun& run) { return Report(run, &Reports::ZPLU) && dir.Exists("reports/zplu532026.txt"); });
       }},
      {"fenmar's daily copies", [](const TempDataDir& dir) {
         return OnFenmar(dir, [&](FenmarRun& run) {
           // Only fenmar's window load runs here: no message shown, and both dated copies in
           // BACK/REPAIR.
           return run.clerk.messages.empty() && dir.Exists("BACK/REPAIR/MEDIA532026.MDB") &&
                  dir.Exists("BACK/REPAIR/VELDO532026.MDB");
         });
       }},
      {"fenmar's repair", [](const TempDataDir& dir) {
         return OnFenmar(dir, [&](FenmarRun& run) {
           return Repair(run, run.window().Command1, "Repair carried out on MEDIA.MDB") &&
                  Repair(run, run.window().Command2, "Repair carried out on VELDO.MDB");
         });
       }},
      {"Delete Pending Updates", [](const TempDataDir& dir) {
         return OnTill(dir, [&](DayRun& run) {
           Utility(run, &Util::Command4);
           run.till().state.pos_number = 1;
           // The second press, as POS 1, must also report deletion: two messages in all.
           Utility(run, &Util::Command4);
           return !dir.Exists("NEW/POS4/PLU.TXT") &&
                  std::count(run.clerk.messages.begin(), run.clerk.messages.end(),
                             " All pending updates have been deleted...") == 2;
         });
       }},
      {"CLEAR STORAGES", [](const TempDataDir& dir) {
         return OnTill(dir, [&](DayRun& run) {
           Utility(run, &Util::Command11);
           return Told(run, "All storages deleted") && !dir.Exists("STORAGE/31.txt");
         });
       }},
      {"Initialize System", [](const TempDataDir& dir) {
         return OnTill(dir, [&](DayRun& run) { return InitializeSystem(run, dir); });
       }},
      {"Delete DataBase", [](const TempDataDir& dir) {
         return OnTill(dir, [&](DayRun& run) {
           run.clerk.inputs = {kAdministratorCode};
           Utility(run, &Util::Command2);
           // The shop keys its product in again.
           storage_test::AddBurger(run.till().veldo());
           return Told(run, "DATABASE DELETED...") && !dir.Exists("TAB/TAB5.OLD");
         });
       }},
      {"a start", [](const TempDataDir& dir) { return OnTill(dir, [](DayRun&) { return true; }); }},
  };
}

}  // namespace

const std::vector<DayStep>& TheDay() {
  // Built on the first call and shared by every caller afterwards.
  static const std::vector<DayStep> day = Steps();
  return day;
}

bool NextSaleCloses(const TempDataDir& dir) {
  return OnTill(dir, [&](DayRun& run) {
    // A sale left open is closed first with 100 tendered; its result is not checked.
    if (SaleOpen(run)) run.form().TenderCash(Currency::FromInt(100));
    RingUpBurger(run);
    // The name must appear in quotes, as the line of a closed sale holds it in SALE.OLD.
    return CloseInCash(run, dir) && Holds(dir, "SALE.OLD", "\"BURGER\"");
  });
}

}  // namespace planted_day
