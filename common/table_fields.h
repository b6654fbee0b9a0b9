// Short ways to declare the fields of the till's tables, each with the
// default a new row takes: 0 in numbers, False in Yes/No, "" in text.
#pragma once

#include <string>

#include "platform/db/jet_type.h"

namespace table_fields {

inline db::FieldDef YesNo(std::string name) {
  return {std::move(name), db::JetType::YesNo, 0, basic::Variant(false)};
}
inline db::FieldDef Byte(std::string name) {
  return {std::move(name), db::JetType::Byte, 0, basic::Variant(std::uint8_t{0})};
}
inline db::FieldDef Integer(std::string name) {
  return {std::move(name), db::JetType::Integer, 0, basic::Variant(std::int16_t{0})};
}
inline db::FieldDef Long(std::string name) {
  return {std::move(name), db::JetType::Long, 0, basic::Variant(std::int32_t{0})};
}
inline db::FieldDef Money(std::string name) {
  return {std::move(name), db::JetType::Currency, 0, basic::Variant(basic::Currency())};
}
inline db::FieldDef Single(std::string name) {
  return {std::move(name), db::JetType::Single, 0, basic::Variant(0.0f)};
}
inline db::FieldDef Double(std::string name) {
  return {std::move(name), db::JetType::Double, 0, basic::Variant(0.0)};
}
inline db::FieldDef Text(std::string name, int size, std::string default_text = "") {
  return {std::move(name), db::JetType::Text, size, basic::Variant(std::move(default_text))};
}
inline db::FieldDef Counter(std::string name) {
  return {std::move(name), db::JetType::Counter, 0, basic::Variant::Null()};
}

// The fields that the start-up upgrade adds to older files default to 0, and
// to the text "0" in text fields; new files declare them the same way, so a
// new file and an upgraded one hold the same layout.
inline db::FieldDef UpgradeText(std::string name, int size) { return Text(std::move(name), size, "0"); }

}  // namespace table_fields
