// The exchange tick on the sale screen: which part of the exchange each POS
// number runs, the sale that holds it off, and the master's banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/media_tables.h"
#include "platform/devices/ping.h"
#include "tests/app/form1_fixture.h"

namespace {

// Answers for every till, and notes what the sale screen showed meanwhile.
class WatchingPinger : public devices::Pinger {
 public:
  explicit WatchingPinger(Form1& form) : form_(form) {}
  // Each address asked is logged, and with it a snapshot of both banner captions, the banner's
  // visibility and the timer's state, taken while the pass is running.
  bool Reachable(std::string_view address) override {
    asked.emplace_back(address);
    seen.push_back(form_.Command22.Caption() + "|" + form_.Command21.Caption() + "|" +
                   (form_.Command21.Visible() ? "shown" : "hidden") + "|" +
                   (form_.Timer1.Enabled() ? "timer on" : "timer off"));
    return false;
  }
  // One entry per address asked, in order; its size tells whether the master's pass ran on a tick.
  std::vector<std::string> asked;
  std::vector<std::string> seen;

 private:
  Form1& form_;
};

class ExchangeTimerTest : public Form1Test {
 protected:
  ExchangeTimerTest() {
    UseFreshDatabases();
    till.pinger = &pinger;
    db::Recordset irc = till.media().OpenRecordset(kIrcTable);
    irc.MoveNext();
    irc.Edit();
    irc.SetField("active", true);
    irc.SetField("ip", std::string("10.0.0.2"));
    irc.Update();
  }
  WatchingPinger pinger{form};
};

TEST_F(ExchangeTimerTest, OnlyTheMasterRunsTheMastersPass) {
  // Only POS 1 should ask the one active till; POS 2, 9, 10 and 20 should ask none.
  for (int pos : {1, 2, 9, 10, 20}) {
    pinger.asked.clear();
    state.pos_number = static_cast<std::uint8_t>(pos);
    form.Timer1.SetEnabled(true);
    form.Timer1_Timer();
    EXPECT_EQ(pinger.asked.size(), pos == 1 ? 1u : 0u) << "POS " << pos;
  }
}

TEST_F(ExchangeTimerTest, TheMastersPassRunsUnderItsBannerWithTheTimerOff) {
  state.pos_number = 1;
  form.info.SetText("12");
  form.Timer1.SetEnabled(true);
  form.Timer1_Timer();
  // The snapshot taken mid-pass shows the banner up and the timer off. Afterwards the captions are
  // cleared, the banner is hidden, the timer is back on and the typed "12" is kept with both its
  // characters selected.
  EXPECT_EQ(pinger.seen, (std::vector<std::string>{"Please Wait...|UPDATING POS|shown|timer off"}));
  EXPECT_EQ(form.Command22.Caption(), "");
  EXPECT_EQ(form.Command21.Caption(), "");
  EXPECT_FALSE(form.Command22.Visible());
  EXPECT_FALSE(form.Command21.Visible());
  EXPECT_TRUE(form.Timer1.Enabled());
  EXPECT_EQ(form.info.Text(), "12");
  EXPECT_EQ(form.info.SelLength(), 2);
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ExchangeTimerTest, AnOpenSaleStopsTheTimerAndNothingRuns) {
  state.pos_number = 1;
  // With a sale open, the tick only turns the timer off and asks no till.
  state.sale_active = true;
  form.Timer1.SetEnabled(true);
  form.Timer1_Timer();
  EXPECT_FALSE(form.Timer1.Enabled());
  EXPECT_TRUE(pinger.asked.empty());
}

}  // namespace
