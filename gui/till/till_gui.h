// The till at the counter: the till's start-up on the screen, with the real
// printers, spooler and clock.
#pragma once

#include <filesystem>
#include <optional>

#include <QRect>

#include "app/startup.h"
#include "app/till.h"
#include "gui/front_end.h"
#include "gui/qt_dialog_host.h"
#include "platform/basic/clock.h"
#include "platform/devices/ping.h"
#include "platform/forms/application.h"
#include "platform/print/cups/cups_printers.h"
#include "platform/print/cups/cups_spooler.h"
#include "platform/print/qt/qt_printer_backend.h"

namespace gui {

// Everything the running till owns, in the order it is made: the clock, the
// dialogs, the forms runtime, the CUPS printers and spooler, the till, its
// start-up and the front end that draws it. Needs a QApplication.
class TillGui {
public:
    // `screen` is the area the sale screen fills; the primary screen's when
    // not given.
    explicit TillGui(const std::filesystem::path& data_root, std::optional<QRect> screen = std::nullopt);
    ~TillGui() = default;
    TillGui(const TillGui&) = delete;
    TillGui& operator=(const TillGui&) = delete;

    // Runs the start-up: the splash, then the agreement (or the message that
    // another copy is running).
    void Start();
    // While the till runs: a form is loaded, nothing ended the program, and
    // the sale screen, once shown, has not been closed.
    bool Running() const;
    // Runs the Qt event loop until the till ends; the program's exit code.
    int Exec();
    // Ends the till as the sale screen's close box does (before the sale
    // screen is up: at once). False, and nothing done, while a message box or
    // a modal window waits for an answer.
    bool EndAsTheCloseBoxDoes();

    forms::Application& app() { return app_; }
    Till& till() { return till_; }
    TillProgram& program() { return program_; }
    FrontEnd& front_end() { return front_end_; }

private:
    void EndWhenDone();

    basic::SystemClock clock_;
    QtDialogHost dialogs_;
    forms::Application app_;
    print::CupsPrinterDirectory printers_;
    print::QtPrinterBackend printer_backend_;
    print::CupsSpooler spooler_;
    devices::SystemEchoTransport echo_;
    devices::IcmpPinger pinger_{echo_};
    Till till_;
    TillProgram program_;
    FrontEnd front_end_;
};

}  // namespace gui
