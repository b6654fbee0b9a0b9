// A program at the counter for tests that press its keys one by one: a
// fresh till on a data directory, a receipt printer, and a host that
// answers Yes to every question, OK to every message and the guard's
// password to every box that asks for one.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/account_sale_notice.h"
#include "app/form1.h"
#include "app/sale_file_check.h"
#include "app/till.h"
#include "platform/forms/application.h"
#include "platform/devices/ping.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/app/interrupted_close_fixture.h"

namespace counter_test {

class AgreeingHost : public forms::ScriptedDialogHost {
 public:
  int ShowMessageBox(const forms::MessageBoxRequest& request) override {
    if (Unused() == 0) QueueAnswer((request.buttons & 7) == forms::vbYesNo ? forms::vbYes : forms::vbOK);
    return ScriptedDialogHost::ShowMessageBox(request);
  }
  std::optional<std::string> ShowInputBox(const forms::InputBoxRequest& request) override {
    if (Unused() == 0) QueueInput("9999");
    return ScriptedDialogHost::ShowInputBox(request);
  }
};

struct Program {
  explicit Program(const files::DataDirectory& data)
      : app(clock, dialogs, "orvex"), till(data, clock, TillServices{printers, spooler}), form(app, till) {
    till.OpenDatabases(TillDatabaseOptions());
    till.pinger = &pinger;
  }
  basic::TestClock clock = close_test::SaleClock();
  AgreeingHost dialogs;
  forms::Application app;
  print::TestPrinterBackend printers{{"Receipt Printer"}};
  print::RecordingSpooler spooler;
  Till till;
  Form1 form;
  // This till answers by its own name: it keeps its parked sales itself.
  devices::FakePinger pinger{{"localhost"}};
};

// One start as the agreement's acceptance makes it, clerk 1 on.
inline std::unique_ptr<Program> Start(const files::DataDirectory& data) {
  auto program = std::make_unique<Program>(data);
  (void)SetAsideUnusableSaleFile(program->till);
  TellAccountSalesSetAside(program->form, program->till);
  program->form.Show();
  program->till.state.clerk_logged_on = true;
  program->till.state.clerk_number = 1;
  return program;
}

inline void Ring(Program& program, const char* code) {
  program.form.info.SetText(code);
  std::int16_t ref = -3;
  program.form.RingUpItem(ref);
}

inline void Typed(Program& program, const char* text, void (Form1::*key)()) {
  program.form.info.SetText(text);
  (program.form.*key)();
}

// The cash in the drawer as media.mdb keeps it.
inline std::string CashInDrawer(Program& program) {
  return program.till.media().OpenRecordset("media").Field("Cash").ToString();
}

// How often `word` stands in `text`.
inline std::size_t Count(const std::string& text, const std::string& word) {
  std::size_t count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
  return count;
}

}  // namespace counter_test
