// The delivery of a staged transfer file from the master to another till's
// IN folder, exactly once across a crash of the master.
//
// Before the file takes its name on the till, the master records in
// media.mdb what it delivers (its size and fingerprint), the temporary name
// it writes it under, and the till's mark of the last file of that name it
// took in (exchange/taken_marks.h). Once the staged file is deleted the
// record goes. A record found later is a delivery cut short: the file was
// delivered when the till still holds it (under its name, or under the
// private name of its intake), or when the till's mark has moved on to it;
// then the staged file loses what was delivered (lines staged since stay).
// Otherwise nothing was delivered and the staged file stays whole. Either
// way the temporary file, the master's own, is removed.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/till.h"
#include "platform/devices/till_shares.h"

// The points at which a crash test stops a delivery.
enum class DeliveryStep {
  kRecorded,       // the record has committed
  kWritten,        // the temporary file on the till is complete
  kPublished,      // the file is under its name on the till
  kStagedDeleted,  // the staged file is gone (the record not yet)
};
using DeliveryStepHook = std::function<void(DeliveryStep)>;

// Completes the recorded delivery of `file_name` to till `till_number`,
// whose IN folder is `intake`, if one was cut short. False, with `problem`,
// when that could not be done: no new delivery of that file may start.
bool FinishCutShortDelivery(Till& till, int till_number, const std::filesystem::path& intake,
                            std::string_view file_name, std::string& problem);

// Delivers the staged file `staged` to `destination` (in the till's IN
// folder) as `file_name`: over a waiting file when `replace`, else only
// where none waits (kNameTaken). The staged file is deleted once delivered.
devices::NewFileDelivery DeliverRecorded(Till& till, int till_number, const std::filesystem::path& staged,
                                         const std::filesystem::path& destination, std::string_view file_name,
                                         bool replace, const DeliveryStepHook& after_step = {});
