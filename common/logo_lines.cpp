/*
 * Replaces null logo lines with empty text, editing and updating the row only when at least one
 * line is null.
 */
#include "common/logo_lines.h"

#include <string>

void StoreNullLogoLinesAsText(db::Recordset& logo) {
  bool any_null = false;
  for (const char* name : kLogoLines) any_null = any_null || logo.Field(name).IsNull();
  if (!any_null) return;
  logo.Edit();
  for (const char* name : kLogoLines) {
    if (logo.Field(name).IsNull()) logo.SetField(name, std::string());
  }
  logo.Update();
}
