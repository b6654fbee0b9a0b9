// The push of staged transfer files from the master till to each other till
// (irc rows 2..8): a till that is active and answers gets a file in its IN
// folder, unless its previous one is still waiting there; the staged file
// goes only once its copy is seen complete on the till, and each staged file
// is delivered exactly once across a crash (exchange/recorded_delivery.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/till.h"
#include "exchange/recorded_delivery.h"
#include "platform/files/data_directory.h"

enum class DeliveryOutcome {
  kNotActive,             // its irc row is not active
  kOffline,               // it does not answer, or its address is no till address
  kPreviousNotProcessed,  // its IN folder still holds the file: nothing copied
  kNothingStaged,         // no staged file for it
  kDelivered,             // copied, checked, and the staged file deleted
  kFailed,                // the copy failed; the staged file is kept
};

struct TillDelivery {
  int till = 0;  // POS number 2..8
  DeliveryOutcome outcome = DeliveryOutcome::kNotActive;
  std::string error;  // what failed, for kFailed
};

// Which test comes first for a till that answers: the waiting file on the
// till (a busy destination is reported even when nothing is staged), or the
// staged file (nothing staged leaves the destination unlooked at).
enum class DeliveryOrder { kDestinationFirst, kStagedFirst };

// One outcome per till 2..8 (fewer when the irc table has fewer rows), in order.
std::vector<TillDelivery> SendStagedFile(Till& till, std::string_view file_name,
                                         DeliveryOrder order = DeliveryOrder::kDestinationFirst);

// Each till visited once, pinged once, and served the files in the order
// given: per till, one outcome per file (one kNotActive or kOffline alone for
// a till not served).
struct TillVisit {
  int till = 0;
  std::vector<TillDelivery> files;
};
std::vector<TillVisit> SendStagedFiles(Till& till, const std::vector<std::string_view>& file_names,
                                       DeliveryOrder order);

// SEND of whole tables: the tills named (2..8, each only when active and
// answering) get the files staged for them copied over whatever of that name
// waits in their IN folder, the till's unprocessed file included. Each staged
// file goes once its own copy is seen complete; a file not staged leaves
// kNothingStaged.
std::vector<TillVisit> ReplaceWithStagedFiles(Till& till, const std::vector<int>& tills,
                                              const std::vector<std::string_view>& file_names);

// The exchange pass's delivery of one staged file to till `till_number`,
// which has answered the ping and whose data directory is `other`: copied
// into its IN folder when none of that name waits there and one is staged;
// the staged file deleted once the copy is seen complete there.
TillDelivery DeliverStagedFile(Till& till, int till_number, const files::DataDirectory& other,
                               std::string_view file_name, const DeliveryStepHook& after_step = {});
