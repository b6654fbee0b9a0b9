// The rules of the file systems shops run on, played by a seccomp filter on
// this process and every program it starts: the kernel answers as the file
// system would, whichever way a call is made (the C library's wrapper, a
// direct system call, SQLite's own calls).
//   NFS:  rename takes no flags: renameat2 with any flag is EINVAL.
//   CIFS: no swap of two names (RENAME_EXCHANGE is EINVAL) and no hard
//         links (link and linkat are EOPNOTSUPP).
#pragma once

#include <errno.h>
#include <linux/filter.h>
#include <stdio.h>  // RENAME_EXCHANGE
#include <linux/seccomp.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace common_test {

enum class FileSystemRules { kNfs, kCifs };

namespace file_system_rules {

constexpr std::uint32_t Refuse(int error) { return SECCOMP_RET_ERRNO | static_cast<std::uint32_t>(error); }

inline sock_filter Load(std::uint32_t offset) {
  return BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offset);
}
inline sock_filter Return(std::uint32_t answer) { return BPF_STMT(BPF_RET | BPF_K, answer); }

// The low half of renameat2's flags: all of them.
constexpr std::uint32_t kRenameFlags = offsetof(seccomp_data, args) + sizeof(std::uint64_t) * 4;

}  // namespace file_system_rules

// Installs the rules on this process for good (and on what it starts);
// false when the kernel refused the filter.
inline bool InstallFileSystemRules(FileSystemRules rules) {
  using namespace file_system_rules;
  std::vector<sock_filter> filter = {Load(offsetof(seccomp_data, nr))};
  if (rules == FileSystemRules::kNfs) {
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat2, 0, 3));
    filter.push_back(Load(kRenameFlags));
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 1, 0));
    filter.push_back(Return(Refuse(EINVAL)));
    filter.push_back(Return(SECCOMP_RET_ALLOW));
  } else {
#ifdef SYS_link
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_link, 0, 1));
    filter.push_back(Return(Refuse(EOPNOTSUPP)));
#endif
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_linkat, 0, 1));
    filter.push_back(Return(Refuse(EOPNOTSUPP)));
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat2, 0, 3));
    filter.push_back(Load(kRenameFlags));
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, RENAME_EXCHANGE, 0, 1));
    filter.push_back(Return(Refuse(EINVAL)));
    filter.push_back(Return(SECCOMP_RET_ALLOW));
  }
  sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// "nfs" or "cifs"; false for anything else.
inline bool FileSystemRulesNamed(std::string_view name, FileSystemRules& rules) {
  if (name == "nfs") rules = FileSystemRules::kNfs;
  if (name == "cifs") rules = FileSystemRules::kCifs;
  return name == "nfs" || name == "cifs";
}

}  // namespace common_test
