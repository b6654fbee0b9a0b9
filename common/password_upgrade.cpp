#include "common/password_upgrade.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/media_tables.h"
#include "common/password_hash.h"
#include "platform/basic/number_text.h"
#include "platform/basic/text_compare.h"

namespace {

enum class PasswordKind { kLogon, kAuthorisation };

struct PasswordField {
  const char* name;
  PasswordKind kind;
};

constexpr PasswordField kPasswordFields[] = {{"clerk_pass", PasswordKind::kLogon},
                                             {"pass_auth", PasswordKind::kAuthorisation}};

// The text a clear value was entered as.
std::string ClearText(const basic::Variant& value) {
  switch (value.kind()) {
    case basic::Variant::Kind::Double:
    case basic::Variant::Kind::Single:
      return basic::CStr(value.ToDouble());
    default:
      return value.ToString();
  }
}

// The value to store in place of `value`; nullopt when it stays.
std::optional<std::string> HashOf(const basic::Variant& value, PasswordKind kind) {
  if (value.IsNull()) return std::nullopt;
  const std::string clear = ClearText(value);
  if (clear.empty() || IsPasswordHash(clear)) return std::nullopt;
  return HashPassword(kind == PasswordKind::kLogon ? ClerkPasswordText(clear) : clear);
}

const db::FieldDef& DefinitionOf(const char* field) {
  for (const db::FieldDef& def : ClerkTable().fields) {
    if (def.name == field) return def;
  }
  throw std::logic_error(std::string("the clerk table has no field ") + field);
}

// Field names are found in any letter case, as the database finds them.
std::optional<db::FieldInfo> ClerkField(db::Database& media, std::string_view name) {
  for (const db::FieldInfo& field : media.Fields(kClerkTable)) {
    if (basic::EqualsIgnoringCase(field.name, name)) return field;
  }
  return std::nullopt;
}

bool HoldsHashes(const db::FieldInfo& field) {
  return field.type == db::JetType::Memo || (field.type == db::JetType::Text && field.size >= kPasswordHashSize);
}

// A number field cannot take a hash: its values are kept by row, the field
// is made again as text, and the values go back into it hashed.
int RemakeAsText(db::Database& media, const PasswordField& field) {
  std::map<std::int64_t, basic::Variant> values;
  for (db::Recordset rows = media.OpenRecordset(kClerkTable); !rows.Eof(); rows.MoveNext()) {
    values.emplace(rows.Bookmark(), rows.Field(field.name));
  }
  media.DeleteField(kClerkTable, field.name);
  media.AddField(kClerkTable, DefinitionOf(field.name));
  int hashed = 0;
  db::Recordset rows = media.OpenRecordset(kClerkTable);
  for (const auto& [bookmark, value] : values) {
    const std::optional<std::string> hash = HashOf(value, field.kind);
    if (!hash) continue;
    rows.SetBookmark(bookmark);
    rows.Edit();
    rows.SetField(field.name, basic::Variant(*hash));
    rows.Update();
    ++hashed;
  }
  return hashed;
}

int HashInPlace(db::Database& media, const PasswordField& field) {
  int hashed = 0;
  for (db::Recordset rows = media.OpenRecordset(kClerkTable); !rows.Eof(); rows.MoveNext()) {
    const std::optional<std::string> hash = HashOf(rows.Field(field.name), field.kind);
    if (!hash) continue;
    rows.Edit();
    rows.SetField(field.name, basic::Variant(*hash));
    rows.Update();
    ++hashed;
  }
  return hashed;
}

}  // namespace

int HashClearPasswords(db::Database& media) {
  if (!media.HasTable(kClerkTable)) return 0;
  int hashed = 0;
  for (const PasswordField& field : kPasswordFields) {
    const std::optional<db::FieldInfo> info = ClerkField(media, field.name);
    if (!info) continue;  // added later by the upgrade, empty
    hashed += HoldsHashes(*info) ? HashInPlace(media, field) : RemakeAsText(media, field);
  }
  return hashed;
}
