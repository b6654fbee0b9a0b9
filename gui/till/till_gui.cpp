#include "gui/till/till_gui.h"

#include <QApplication>

#include "platform/files/site_settings.h"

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
      till_(files::DataDirectory(data_root), clock_, TillServices{printer_backend_, spooler_}),
      program_(app_, till_),
      front_end_(app_, dialogs_, SaleScreenFillsTheScreen(screen)) {
    front_end_.SetAfterEachStep([this] { EndWhenDone(); });
}

void TillGui::Start() {
    program_.Start();
    front_end_.Pump();
}

bool TillGui::Running() const {
    const Form1* sale_screen = program_.sale_screen();
    return program_.Running() && (sale_screen == nullptr || sale_screen->IsLoaded());
}

int TillGui::Exec() {
    if (!Running()) return till_.end_requested ? 1 : 0;
    return QApplication::exec();
}

// The till ends when its last form closes, or where its code says End;
// every event loop ends with it, a modal form's included.
void TillGui::EndWhenDone() {
    if (!Running()) QApplication::exit(0);
}

}  // namespace gui
