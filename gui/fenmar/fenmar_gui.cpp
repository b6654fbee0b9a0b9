#include "gui/fenmar/fenmar_gui.h"

#include <QApplication>
#include <QThread>

namespace gui {
namespace {

constexpr const char* kAppTitle = "fenmar";

FrontEndOptions OnScreen(std::optional<QRect> screen) {
    FrontEndOptions options;
    options.screen = screen;
    return options;
}

}  // namespace

FenmarGui::FenmarGui(const std::filesystem::path& data_root, std::optional<QRect> screen)
    : app_(clock_, dialogs_, kAppTitle),
      maintenance_(files::DataDirectory(data_root), clock_),
      program_(app_, maintenance_),
      front_end_(app_, dialogs_, OnScreen(screen)) {
    front_end_.SetAfterEachStep([this] { EndWhenDone(); });
}

// As a step of its own, so an error in the start is shown, not a crash.
void FenmarGui::Start() {
    front_end_.RunInput([this] { program_.Start(); });
}

int FenmarGui::Exec() {
    if (!Running()) return 1;
    return QApplication::exec();
}

// Outside the event loop (the start) Exec sees the end instead.
void FenmarGui::EndWhenDone() {
    if (!Running() && QThread::currentThread()->loopLevel() > 0) QApplication::exit(0);
}

}  // namespace gui
