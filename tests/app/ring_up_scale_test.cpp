// A product marked "Use Scale" rung up with the weight from the scale on its
// serial port (a pseudo-terminal played by the test).
#include <chrono>
#include <functional>
#include <thread>

#include "tests/app/ring_up_fixture.h"

namespace {

using ring_up_test::RingUpTest;
using Row = std::vector<std::string>;

// ASCII control codes of the exchange the peer thread plays: the till sends ENQ, the scale answers
// ACK, the till sends DC1 and the scale then sends its reading.
constexpr char kEnq = 5;
constexpr char kAck = 6;
constexpr char kDc1 = 17;

class RingUpScaleTest : public RingUpTest {
 protected:
  // Product 15 is both a scale item and a price-embedded item at 80. The scale port is opened
  // before any test, so `scale` can play the other end from the start.
  RingUpScaleTest() {
    AddItem(15, "MINCE", "80", {{"scale_item", true}, {"price_embedded", true}});
    OpenScalePort();
  }

  // The scale acknowledges the enquiry and answers DC1 with `reply`.
  void ScaleAnswers(std::string reply) {
    // Each step returns early if the till sends anything other than the expected byte. The peer
    // then ends without sending the reading, so `join` cannot hang on a till that never asks.
    peer = std::jthread([this, reply = std::move(reply)] {
      if (scale.Receive(1) != std::string(1, kEnq)) return;
      scale.Send(std::string(1, kAck));
      if (scale.Receive(1) != std::string(1, kDc1)) return;
      scale.Send(reply);
    });
  }

  // A `std::jthread` joins itself when the fixture is destroyed. Tests that never start or never
  // join a peer therefore leave no thread running.
  std::jthread peer;
};

// The reading 0.750 becomes the quantity: 0.75 × 80.00 = 60.00. Because the quantity is not 1, the
// item takes the two-row quantity form.
TEST_F(RingUpScaleTest, WeightFromTheScaleIsTheQuantity) {
  ScaleAnswers("ST 000.750kg \r\n");
  RingUpTyped("15");
  // Joined before the checks, so the reply has been sent and read by the time the grid and the
  // sale file are inspected.
  peer.join();

  EXPECT_EQ(GridRow(1), (Row{"15", ".75   X  MINCE", ".75", ""}));
  EXPECT_EQ(GridRow(2), (Row{"", "@  80.00", "", "60.00"}));
  EXPECT_EQ(SaleNew(), SaleFile({R"("15",".75   X  MINCE",.75,0,3,0,0)", R"("0","@  80.00",0,60,3,0,0)",
                                 R"("0","VAT",0,7.3684,3,0,0)", R"("0","ITEMS",0,1,3,0,0)"}));
  EXPECT_EQ(state.sale_item_count, 1) << "a weighed item counts once";
  EXPECT_EQ(state.balance_due, basic::CCur(60.0));
}

// A keyed quantity of 2 stands in for the weight: 2 × 80.00 = 160.00 on the follow-on row.
TEST_F(RingUpScaleTest, QuantityKeyedBeforeIsTheWeight) {
  KeyQuantity(2);
  RingUpTyped("15");
  EXPECT_TRUE(scale.Quiet()) << "the scale is not asked";
  EXPECT_EQ(GridRow(2), (Row{"", "@  80.00", "", "160.00"}));
}

// At a weight of exactly 1, the "1 X" row stays on its own and the item row below it is the plain
// one-line form.
TEST_F(RingUpScaleTest, WeightOfExactlyOneLeavesTheScalesLineAboveTheItem) {
  ScaleAnswers("ST 001.000kg \r\n");
  RingUpTyped("15");
  peer.join();
  EXPECT_EQ(GridRow(1), (Row{"", "1   X", "", ""}));
  EXPECT_EQ(GridRow(2), (Row{"15", "MINCE", "1", "80.00"}));
}

// An unreadable reading shows the message and changes nothing: the multiplier stays 1, no row is
// used, no sale file appears, and the entry box is emptied.
TEST_F(RingUpScaleTest, GarbageFromTheScaleIsNoWeight) {
  ScaleAnswers("ST ABCDEFGkg \r\n");
  dialogs.QueueAnswer(forms::vbOK);
  RingUpTyped("15");
  peer.join();
  EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Place item on scale!!!"}));
  EXPECT_EQ(state.qty_multiplier, 1.0f);
  EXPECT_EQ(state.grid_row, 1);
  EXPECT_FALSE(SaleNewExists());
  EXPECT_EQ(form.info.Text(), "");
}

// This peer acknowledges the enquiry but never sends a reading. The till reports "scale error" and
// leaves the typed code in the entry box.
TEST_F(RingUpScaleTest, ScaleThatAcknowledgesButNeverRepliesKeepsTheEntry) {
  peer = std::jthread([this] {
    if (scale.Receive(1) == std::string(1, kEnq)) scale.Send(std::string(1, kAck));
  });
  dialogs.QueueAnswer(forms::vbOK);
  RingUpTyped("15");
  peer.join();
  EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"scale error"}));
  EXPECT_EQ(form.info.Text(), "15");
  EXPECT_FALSE(SaleNewExists());
}

// No peer runs here, so nothing answers the enquiry. The message differs from the no-reading case,
// and the entry box is cleared.
TEST_F(RingUpScaleTest, SilentScaleIsRefusedAfterItsWait) {
  dialogs.QueueAnswer(forms::vbOK);
  RingUpTyped("15");
  EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{
                                    "Scale Error....Ensure scale is powered up and is connected to the specified COM port"}));
  EXPECT_EQ(form.info.Text(), "");
  EXPECT_FALSE(SaleNewExists());
  EXPECT_EQ(state.grid_row, 1);
}

}  // namespace
