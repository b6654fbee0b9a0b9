// fenmar: the maintenance program of the till's data directory: daily copies
// of the two databases, their repair and compaction, and the deletion of the
// current transaction files.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/built_in_codes.h"
#include "platform/files/data_directory.h"
#include "platform/files/own_files.h"
#include "programs/program_arguments.h"

#if defined(ORVEX_WITH_GUI)
#include <QApplication>

#include "gui/fenmar/fenmar_gui.h"
#endif

namespace {

constexpr const char* kSetCode = "--set-code";

void PrintUsage() {
    std::puts("usage: fenmar [--data-dir DIR]\n"
              "       fenmar [--data-dir DIR] --set-code    (the new maintenance code is read from the input)");
}

// fenmar looks after a data directory the till made; it makes none.
// The path given may pass through links, as the operator chose it; the
// folder it leads to is looked at as every folder of the till is.
bool IsDataDirectory(const std::filesystem::path& root) {
    if (files::IsOwnFolder(files::DataDirectory(root).root())) return true;
    std::fprintf(stderr, "fenmar: %s is not a data directory\n", root.c_str());
    return false;
}

// The code is read as one line of the input, so it never shows in the list
// of running programs; SITE.INI keeps only its hash.
int SetMaintenanceCode(int argc, char** argv) {
    std::vector<const char*> arguments;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], kSetCode) != 0) arguments.push_back(argv[i]);
    }
    const files::DataDirectoryOption option =
        files::ParseDataDirectoryOption(static_cast<int>(arguments.size()), arguments.data());
    if (!option.error.empty() || !option.other_arguments.empty()) {
        PrintUsage();
        return 2;
    }
    if (!IsDataDirectory(option.root)) return 1;
    std::string code;
    std::getline(std::cin, code);
    if (!code.empty() && code.back() == '\r') code.pop_back();
    if (!ChangeMaintenanceCode(files::DataDirectory(option.root), code)) {
        std::fprintf(stderr, "fenmar: the maintenance code was not changed (an empty code or one of blanks alone, or SITE.INI cannot be written)\n");
        return 1;
    }
    std::puts("fenmar: the maintenance code is changed");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) {
        PrintUsage();
        return 0;
    }
    if (HasArgument(argc, argv, kSetCode)) return SetMaintenanceCode(argc, argv);
#if defined(ORVEX_WITH_GUI)
    // Qt takes its own options (-platform ...) out of the arguments first.
    QApplication qt(argc, argv);
    QApplication::setStyle("Fusion");
#endif
    const files::DataDirectoryOption option = files::ParseDataDirectoryOption(argc, argv);
    if (const std::string error = ArgumentError(option); !error.empty()) {
        std::fprintf(stderr, "fenmar: %s\n", error.c_str());
        PrintUsage();
        return 2;
    }
    if (!IsDataDirectory(option.root)) return 1;
#if defined(ORVEX_WITH_GUI)
    gui::FenmarGui fenmar(option.root);
    fenmar.Start();
    return fenmar.Exec();
#else
    std::fprintf(stderr, "fenmar: built without the Qt front end; nothing to show\n");
    return 1;
#endif
}
