// run-under-file-system-rules nfs|cifs PROGRAM ARGS...: runs the program as
// if the data directory lay on that file system (file_system_rules.h), so
// whole scenarios run under NFS's or CIFS's rules as on a local disk.
#include <unistd.h>

#include <cstdio>

#include "tests/common/file_system_rules.h"

int main(int argc, char** argv) {
  common_test::FileSystemRules rules{};
  if (argc < 3 || !common_test::FileSystemRulesNamed(argv[1], rules)) {
    std::fprintf(stderr, "usage: %s nfs|cifs PROGRAM ARGS...\n", argv[0]);
    return 2;
  }
  if (!common_test::InstallFileSystemRules(rules)) {
    std::perror("the file system's rules could not be installed");
    return 2;
  }
  ::execvp(argv[2], argv + 2);
  std::perror(argv[2]);
  return 2;
}
