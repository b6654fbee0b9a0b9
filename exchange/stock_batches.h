// The stock moves of the other tills on the master: a till's closed batch
// OUT\MSTOCK.TXT is collected into the master's NEW\POS<k>\MSTOCK.TXT, and a
// batch collected in an earlier pass is applied to the master's stock and
// deleted. Each batch is applied exactly once, whatever cuts a pass short:
//
// - Collecting records the move in media.mdb first, then renames the till's
//   file to a temporary name of its own (which no reader takes), copies it
//   to the master under its name, deletes it on the till and drops the
//   record. A record found at the next pass tells how far it got: a
//   temporary file still on the till is copied when the master lacks the
//   batch and then deleted; without one, the move had ended or never begun.
//   No batch of that till is applied while its record stands.
// - Applying reads the batch whole and, in one transaction, books every move
//   and records the file's bytes; after the commit the file is deleted and
//   the record dropped. A record found later deletes the file still holding
//   those bytes, and books nothing again.
#pragma once

#include <functional>
#include <string>

#include "app/till.h"
#include "platform/devices/status.h"
#include "platform/files/data_directory.h"

// The points at which a crash test stops a pass.
enum class BatchStep {
  kCollectRecorded,  // the record of the move has committed
  kTakenFromTill,    // the till's batch is under its temporary name
  kCopied,           // the master holds the batch under its name
  kTillCopyDeleted,  // the till's temporary file is gone
  kApplied,          // the moves and the record have committed
  kBatchDeleted,     // the applied batch's file is gone
};
using BatchStepHook = std::function<void(BatchStep)>;

// Deletes the files of batches applied before a pass was cut short.
// Call at the start of every pass, before any batch is collected.
devices::Status FinishAppliedBatches(Till& till);

// For till `till_number`, whose data directory is `other`: completes a
// collection cut short, then moves the till's closed batch to the master
// when the till holds one and the master none. `collected_before` is set to
// whether the master held a collected batch at the test (which this pass
// then applies).
devices::Status CollectStockBatch(Till& till, int till_number, const files::DataDirectory& other,
                                  bool& collected_before, const BatchStepHook& after_step = {});

// Applies the master's NEW\POS<k>\MSTOCK.TXT to the stock of its products
// (soh less each quantity; an unknown product is skipped) and deletes it.
// Lines that are not two values of a product number and a quantity are
// refused and logged; the others are applied. An empty file is set aside.
devices::Status ApplyStockBatch(Till& till, int till_number, const BatchStepHook& after_step = {});
