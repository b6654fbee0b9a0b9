/*
 * Reads the clerk table anew once a clerk is logged on, so rights changed since logon count.
 */
#include "backoffice/clerk_right.h"

#include "app/clerk_passwords.h"
#include "backoffice/table_rows.h"

bool LoggedOnClerkHolds(Till& till, std::string_view right) {
  if (!till.state.clerk_logged_on) return false;
  db::Recordset clerks = OpenClerkTable(till.media());
  return FindClerkRow(clerks, till.state.clerk_number) && IsYes(clerks, right);
}
