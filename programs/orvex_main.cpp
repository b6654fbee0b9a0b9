// orvex: the point-of-sale program for the till at the counter.
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* const kDefaultDataDirectory = "/var/lib/veldo";

void PrintUsage() {
  std::puts("usage: orvex [--data-dir DIR]");
}

}  // namespace

int main(int argc, char** argv) {
  std::string data_directory = kDefaultDataDirectory;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
      data_directory = argv[++i];
    } else if (std::strcmp(argv[i], "--help") == 0) {
      PrintUsage();
      return 0;
    } else {
      std::fprintf(stderr, "orvex: unknown argument '%s'\n", argv[i]);
      PrintUsage();
      return 2;
    }
  }
  // The sale screen is not part of this build yet: say what would start.
  std::printf("orvex: would start the sale screen on data directory %s\n", data_directory.c_str());
  return 0;
}
