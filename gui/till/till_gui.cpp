#include "gui/till/till_gui.h"

#include <QApplication>
#include <QThread>

#include "platform/files/site_settings.h"
#include "platform/forms/user_input.h"

namespace gui {
namespace {

constexpr const char* kAppTitle = "orvex";
constexpr const char* kSaleScreen = "Form1";

// The Windows printer names SITE.INI maps to CUPS queues.
std::vector<print::PrinterAlias> PrinterAliasesOf(const files::DataDirectory& data) {
    std::vector<print::PrinterAlias> aliases;
    for (auto& [device_name, queue] : files::SiteSettings::Load(data).PrinterAliases()) {
        aliases.push_back({device_name, queue});
    }
    return aliases;
}

FrontEndOptions SaleScreenFillsTheScreen(std::optional<QRect> screen) {
    FrontEndOptions options;
    options.full_screen_forms = {kSaleScreen};
    options.screen = screen;
    return options;
}

}  // namespace

TillGui::TillGui(const std::filesystem::path& data_root, std::optional<QRect> screen)
    : app_(clock_, dialogs_, kAppTitle),
      printers_(PrinterAliasesOf(files::DataDirectory(data_root))),
      printer_backend_(printers_),
      spooler_(printers_),
      till_(files::DataDirectory(data_root), clock_, TillServices{printer_backend_, spooler_, &pinger_}),
      program_(app_, till_),
      front_end_(app_, dialogs_, SaleScreenFillsTheScreen(screen)) {
    front_end_.SetAfterEachStep([this] { EndWhenDone(); });
}

// As a step of its own, so an error in the start-up is shown, not a crash.
void TillGui::Start() {
    front_end_.RunInput([this] { program_.Start(); });
}

bool TillGui::Running() const {
    const Form1* sale_screen = program_.sale_screen();
    return program_.Running() && (sale_screen == nullptr || sale_screen->IsLoaded());
}

// A till that could not start (another copy running, an error) ends at once.
int TillGui::Exec() {
    if (!Running()) return 1;
    return QApplication::exec();
}

bool TillGui::EndAsTheCloseBoxDoes() {
    // Never inside a step: a handler's message box or modal window (or the
    // screen drawn while it works) is waiting for it to end.
    if (front_end_.InStep()) return false;
    Form1* sale_screen = program_.sale_screen();
    if (sale_screen != nullptr && sale_screen->IsLoaded()) {
        front_end_.RunInput([sale_screen] { forms::CloseForm(*sale_screen); });
    } else {
        till_.end_requested = true;
    }
    EndWhenDone();
    return true;
}

// The till ends when its last form closes, or where its code says End;
// every event loop ends with it, a modal form's included. Outside the event
// loop (the start-up) Exec sees it; telling Qt to exit then would make every
// later event loop end at once.
void TillGui::EndWhenDone() {
    if (!Running() && QThread::currentThread()->loopLevel() > 0) QApplication::exit(0);
}

}  // namespace gui
