// The maintenance program on the screen: its start with the system clock and
// real dialogs, its window drawn by the front end.
#pragma once

#include <filesystem>
#include <optional>

#include <QRect>

#include "fenmar/fenmar_program.h"
#include "fenmar/maintenance.h"
#include "gui/front_end.h"
#include "gui/qt_dialog_host.h"
#include "platform/basic/clock.h"
#include "platform/forms/application.h"

namespace gui {

// Everything the running maintenance program owns, in the order it is made.
// Needs a QApplication.
class FenmarGui {
public:
    // `screen` is the area the window is centred on; the primary screen's
    // when not given.
    explicit FenmarGui(const std::filesystem::path& data_root, std::optional<QRect> screen = std::nullopt);
    FenmarGui(const FenmarGui&) = delete;
    FenmarGui& operator=(const FenmarGui&) = delete;

    // Takes the data directory and opens the window (or says why not).
    void Start();
    bool Running() const { return program_.Running(); }
    // Runs the Qt event loop until the program ends; its exit code.
    int Exec();

    forms::Application& app() { return app_; }
    FenmarProgram& program() { return program_; }
    FrontEnd& front_end() { return front_end_; }

private:
    void EndWhenDone();

    basic::SystemClock clock_;
    QtDialogHost dialogs_;
    forms::Application app_;
    Maintenance maintenance_;
    FenmarProgram program_;
    FrontEnd front_end_;
};

}  // namespace gui
