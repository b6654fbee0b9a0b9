// orvex-demo-data DIR: makes a data directory holding the demo shop, for
// trying the till out (scripts/run.sh makes build/demo-data with it).
#include <cstdio>
#include <exception>
#include <string_view>

#include "platform/files/data_directory.h"
#include "tools/orvex-demo-data/demo_data.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::string_view(argv[1]).empty() || std::string_view(argv[1]).starts_with("-")) {
    std::fprintf(stderr, "usage: orvex-demo-data DIR\n"
                         "Makes DIR a data directory holding the demo shop; DIR must not hold databases yet.\n");
    return 2;
  }
  try {
    demo::MakeDemoDataDirectory(files::DataDirectory(argv[1]));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orvex-demo-data: %s\n", error.what());
    return 1;
  }
  std::printf("orvex-demo-data: demo shop made in %s\n", argv[1]);
  return 0;
}
