/*
 * Builds the wording of messages about a till file its own user cannot open. RightsRefused looks
 * at a regular file without following links, and names the file's owner and mode only when access
 * is denied.
 */
#include "platform/files/refused_rights.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace files {

std::string UserName(uid_t uid) {
  if (const passwd* user = ::getpwuid(uid)) return user->pw_name;
  return std::to_string(uid);
}

std::string OwnerAndMode(uid_t owner, mode_t mode) {
  char text[8];
  // Masking with 07777 drops the file type and keeps the permission, setuid, setgid and sticky
  // bits: 0100600 prints as "0600".
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return "owner " + UserName(owner) + ", mode " + text;
}

std::string GiveBackCommands(std::string_view file) {
  const std::string name(file);
  return "chown " + UserName(::geteuid()) + " " + name + " and chmod 600 " + name;
}

std::optional<std::string> RightsRefused(const OwnFolder& folder, std::string_view entry) {
  const std::string name(entry);
  const std::optional<struct stat> status = folder.FileStatus(name);
  if (!status) return std::nullopt;
  // AT_EACCESS checks with the effective ids, the same user GiveBackCommands names through
  // geteuid.
  if (::faccessat(folder.fd(), name.c_str(), R_OK | W_OK, AT_EACCESS) == 0) return std::nullopt;
  return "permission denied (" + OwnerAndMode(status->st_uid, status->st_mode) + ")";
}

}  // namespace files
