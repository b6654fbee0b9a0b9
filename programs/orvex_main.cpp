// orvex: the point-of-sale program for the till at the counter.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files/data_directory.h"
#include "platform/files/directories.h"
#include "programs/allocator_thresholds.h"
#include "programs/program_arguments.h"

#if defined(ORVEX_WITH_GUI)
#include <QApplication>

#include "gui/till/end_on_signal.h"
#include "gui/till/till_gui.h"
#endif

namespace {

void PrintUsage() { std::puts("usage: orvex [--data-dir DIR]"); }

// A data directory that is not there yet is made: the start-up fills it.
// The path given may pass through links, as the operator chose it: they are
// followed once, as the data directory itself follows them.
bool EnsureDataDirectory(const std::filesystem::path& root) {
    std::error_code error;
    if (!files::EnsureDirectory(files::DataDirectory(root).root(), &error)) {
        std::fprintf(stderr, "orvex: cannot use the data directory %s: %s\n", root.c_str(),
                     error ? error.message().c_str() : "not a folder");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    FixAllocatorThresholds();
    if (AsksForHelp(argc, argv)) {
        PrintUsage();
        return 0;
    }
#if defined(ORVEX_WITH_GUI)
    // Qt takes its own options (-platform ...) out of the arguments first.
    QApplication qt(argc, argv);
    QApplication::setStyle("Fusion");
#endif
    const files::DataDirectoryOption option = files::ParseDataDirectoryOption(argc, argv);
    if (const std::string error = ArgumentError(option); !error.empty()) {
        std::fprintf(stderr, "orvex: %s\n", error.c_str());
        PrintUsage();
        return 2;
    }
    if (!EnsureDataDirectory(option.root)) return 1;
#if defined(ORVEX_WITH_GUI)
    gui::TillGui till(option.root);
    const gui::EndOnSignal end_on_signal(till);
    till.Start();
    return till.Exec();
#else
    std::fprintf(stderr, "orvex: built without the Qt front end; nothing to show\n");
    return 1;
#endif
}
