// The sale screen's exchange tick and the master's pass with its banner.
#include <string>

#include "app/form1.h"
#include "app/till_activity_log.h"
#include "exchange/master_distribution.h"

namespace {

constexpr std::string_view kTillOfflineText =
    "Remote pos unit has gone off line...Check network and ensure remote pos is switched on";
constexpr std::string_view kLinkErrorText = " An error has occurred trying to link to remote pos units...";

}  // namespace

void Form1::WireExchangeTimer() { Timer1.Tick = [this] { Timer1_Timer(); }; }

void Form1::Timer1_Timer() {
  if (state().sale_active) {
    Timer1.SetEnabled(false);
    return;
  }
  till().WriteBackGrownLogs();
  RunTillExchange();
}

// At each tick, and after every cash sale whatever the sale state: the
// intake on tills 2 to 9, the master's pass on POS 1; other numbers take no
// part in the exchange.
void Form1::RunTillExchange() {
  const std::uint8_t pos = state().pos_number;
  if (pos >= 2 && pos <= 9) RunSlaveIntake();
  if (pos == 1) RunMasterExchange();
}

void Form1::RunMasterExchange() {
  Command22.SetCaption("Please Wait...");
  Command21.SetCaption("UPDATING POS");
  Command22.SetVisible(true);
  Command21.SetVisible(true);
  Timer1.SetEnabled(false);
  const PassOutcome outcome = DistributeToTills(till(), refused_till_addresses_);
  if (outcome.end != PassEnd::kDone) {
    (void)AppendActivityLog(till(), "EXCHANGE FAILED " + outcome.error + "  ");
    MsgBox(outcome.end == PassEnd::kTillOffline ? kTillOfflineText : kLinkErrorText);
  }
  Command22.SetCaption("");
  Command21.SetCaption("");
  Command22.SetVisible(false);
  Command21.SetVisible(false);
  if (!FocusAwaitedPasswordBox()) SelectEntryText();
  Timer1.SetEnabled(true);
}
