// The master's exchange pass without its screen: for each other till
// (irc rows 2..8) whose row is active and that answers the ping, the staged
// transfer files are delivered into its IN folder, its closed stock batch is
// collected, and a batch collected in an earlier pass is applied. A till
// that fails is left as it stands and the others are still served; the
// outcome is that of the first failure.
#pragma once

#include <set>
#include <string>

#include "app/till.h"
#include "exchange/recorded_delivery.h"
#include "exchange/stock_batches.h"

enum class PassEnd {
  kDone,
  kTillOffline,  // a till answered the ping but its share cannot be reached
  kFailed,       // a copy, move, delete, read or database error
};

struct PassOutcome {
  PassEnd end = PassEnd::kDone;
  std::string error;  // what failed, for the log
};

// `refused_addresses` remembers the irc addresses that were not addresses
// and are logged already, so a pass every few seconds logs each one once.
PassOutcome DistributeToTills(Till& till, std::set<std::string>& refused_addresses,
                              const BatchStepHook& after_step = {}, const DeliveryStepHook& after_delivery_step = {});
