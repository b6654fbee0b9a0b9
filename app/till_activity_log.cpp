#include "app/till_activity_log.h"

#include "common/activity_log.h"
#include "common/day_codes.h"

bool AppendActivityLog(Till& till, std::string_view event_text) {
  const basic::Date now = till.clock.Now();
  till.state.day_code = JournalDayCode(now);
  return AppendActivityLog(till.data, now, event_text);
}

void AppendStartLogLine(Till& till, std::string_view event_text) {
  if (!till.databases_open()) {
    (void)AppendActivityLog(till, event_text);
    return;
  }
  till.LogBehindKeptWork(event_text);
}
