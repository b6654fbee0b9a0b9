// The till's start: splash, user agreement, sale screen. The program, the
// Qt front end and the scenario runner all start the till through this one
// object, so they run the same steps in the same order.
//
//   basic::SystemClock clock;               // the runner: basic::TestClock
//   QtDialogHost dialogs;                   // the runner: forms::ScriptedDialogHost
//   forms::Application app{clock, dialogs, "orvex"};
//   Till till{files::DataDirectory(root), clock, TillServices{printers, spooler}};
//   TillProgram program{app, till};
//   program.Start();
//   while (program.Running()) { ... feed input, app.DoEvents() ... }
//
// The splash's three seconds run on the application's clock: a runner with a
// test clock advances it and calls DoEvents, or presses a key. The agreement
// then waits for a click on "I AGREE" (AcceptAgreement does that click) or
// "I DISAGREE"; after "I AGREE" the sale screen is loaded and shown.
#pragma once

#include <functional>
#include <memory>

#include "app/agreement.h"
#include "app/form1.h"
#include "app/splash.h"
#include "app/till.h"
#include "common/database_files.h"
#include "platform/db/database.h"
#include "platform/forms/application.h"

class TillProgram {
 public:
  // The till's databases are opened with `database_options` once the
  // agreement's load has brought them up to date. Forms made here are
  // destroyed with the program object, which must go before `app`.
  TillProgram(forms::Application& app, Till& till, db::OpenOptions database_options = TillDatabaseOptions());
  // What makes the sale screen: the till's own unless a test world makes a
  // sale screen that watches the steps of a close. Set before Start().
  using SaleScreenMaker = std::function<std::unique_ptr<Form1>(forms::Application&, Till&)>;
  void MakeSaleScreenWith(SaleScreenMaker maker) { make_sale_screen_ = std::move(maker); }
  ~TillProgram();
  TillProgram(const TillProgram&) = delete;
  TillProgram& operator=(const TillProgram&) = delete;

  // Takes the data directory's lock, then loads the splash, which hands
  // over to the agreement at once when there is no splash picture. Another
  // copy running on the data directory gets "Aplication is already
  // running...." and nothing else: no form is shown and no file touched. A
  // lock that cannot be taken for another reason stops the start the same
  // way, with a message naming the data directory. Call once.
  void Start();

  // A click on "I AGREE", as the user gives it: false when the agreement is
  // not up to take it. Pump the events afterwards (app.DoEvents()).
  bool AcceptAgreement();

  // While a form is loaded and nothing asked the program to end.
  bool Running() const;

  // The forms, once made; null before.
  frmSplash* splash() const { return splash_.get(); }
  Dialog* agreement() const { return agreement_.get(); }
  Form1* sale_screen() const { return sale_screen_.get(); }

 private:
  void ShowAgreement();
  void ShowSaleScreen();

  forms::Application& app_;
  Till& till_;
  db::OpenOptions database_options_;
  SaleScreenMaker make_sale_screen_;
  // Declared in the order they are shown; destroyed in reverse.
  std::unique_ptr<frmSplash> splash_;
  std::unique_ptr<Dialog> agreement_;
  std::unique_ptr<Form1> sale_screen_;
};
