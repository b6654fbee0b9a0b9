// The command-line rules both programs share: --help, and the data directory
// as the only option.
#pragma once

#include <cstring>
#include <string>

#include "platform/files/data_directory.h"

inline bool HasArgument(int argc, char** argv, const char* wanted) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], wanted) == 0) return true;
    }
    return false;
}

inline bool AsksForHelp(int argc, char** argv) {
    return HasArgument(argc, argv, "--help") || HasArgument(argc, argv, "-h");
}

// What is wrong with the arguments after the data directory was read from
// them; empty when nothing is.
inline std::string ArgumentError(const files::DataDirectoryOption& option) {
    if (!option.error.empty()) return option.error;
    if (!option.other_arguments.empty()) return "unknown argument '" + option.other_arguments.front() + "'";
    return {};
}
