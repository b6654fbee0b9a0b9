/*
 * Gets its result from the message-returning form: the bool form only tests that no text came
 * back, and the start-line form goes behind the kept work whenever databases are open.
 */
#include "app/till_activity_log.h"

#include "common/activity_log.h"
#include "common/day_codes.h"
#include "platform/files/entry_in_the_way.h"

bool AppendActivityLog(Till& till, std::string_view event_text) {
  return !AppendActivityLogOrWhyNot(till, event_text).has_value();
}

std::optional<std::string> AppendActivityLogOrWhyNot(Till& till, std::string_view event_text) {
  const basic::Date now = till.clock.Now();
  till.state.day_code = JournalDayCode(now);
  std::error_code error;
  if (AppendActivityLog(till.data, now, event_text, &error)) return std::nullopt;
  // The error code alone may be empty, so the log's name and path are passed too, letting the
  // cause name what occupies that spot; with no cause the message stays bare.
  const std::optional<std::string> cause =
      files::WhatStandsInTheWay(ActivityLogName(now), ActivityLogPath(till.data, now), error);
  return "The activity log could not be written" + (cause ? " (" + *cause + ")" : std::string());
}

void AppendStartLogLine(Till& till, std::string_view event_text) {
  if (!till.databases_open()) {
    (void)AppendActivityLog(till, event_text);
    return;
  }
  till.LogBehindKeptWork(event_text);
}
