// BUTTONS.INF of any content: reading never fails, the upgrade leaves at
// least the 55 records, and a second upgrade changes nothing.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "common/button_table.h"
#include "common/button_table_migration.h"
#include "platform/files/text_file.h"
#include "tests/fuzz/fuzz_temp_dir.h"

// The fuzz bytes replace the button table file in the one directory shared by the whole process,
// so each run starts from only this input and nothing left by an earlier run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const files::DataDirectory& dir = FuzzDataDirectory();
  const std::filesystem::path path = ButtonTablePath(dir);
  WriteFuzzFile(path, std::string_view(reinterpret_cast<const char*>(data), size));

  if (!ReadButtonTable(dir)) std::abort();
  // These record reads only have to return without crashing; their results are dropped, and 55 is
  // the last number read.
  for (int number : {1, 2, 15, 55}) (void)ReadButtonRecord(dir, number);

  if (!MigrateButtonTable(dir)) std::abort();
  std::optional<ButtonTable> table = ReadButtonTable(dir);
  if (!table || table->size() < kButtonRecordCount) std::abort();
  // These are the bytes after the first upgrade. A second upgrade must leave the file exactly as
  // they are.
  const std::optional<std::string> migrated = files::ReadAll(path);
  if (!MigrateButtonTable(dir)) std::abort();
  if (files::ReadAll(path) != migrated) std::abort();
  return 0;
}
