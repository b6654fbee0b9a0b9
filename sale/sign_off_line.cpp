// The sign-off line of the transactions that close without a tender (pay
// out, cancelled sale, no sale): till number, clerk, the system's short date
// and the time with seconds.
#include "app/clerk_passwords.h"
#include "app/form1.h"
#include "platform/basic/date_format.h"
#include "platform/basic/format.h"

std::string Form1::LoggedOnClerkName() {
  constexpr std::string_view kClerkName[] = {"clerk_name"};
  db::Recordset clerks = OpenClerkTable(till().media(), kClerkName);
  if (!FindClerkRow(clerks, state().clerk_number)) return "";
  return clerks.Field("clerk_name").ToString();
}

std::string Form1::SignOffLine(const std::string& clerk_name) {
  constexpr std::string_view kTillNumber[] = {"posid"};
  db::Recordset media = till().media().OpenRecordset("media", kTillNumber);
  const basic::Date now = till().clock.Now();
  return "#" + basic::Format(media.Field("posid"), "000") + "  " + clerk_name + "  " +
         basic::FormatDate(now, till().site.ShortDateFormat()) + "  " + basic::FormatDate(now, "hh:mm:ss");
}
