/*
 * Drives WeighOnScale against a scale played on a pseudo-terminal. The fixture opens COM2, mapped
 * to the terminal's device, and a script on its own thread plays the scale. The usual script
 * receives ENQ, sends ACK, receives DC1 and sends a reply line. The tests cover how the weight is
 * parsed from the reply and rounded, and how input already waiting is discarded. They also check
 * the NothingOnScale, NoAnswer and NoReply outcomes with their messages, and what happens when an
 * answer or reply comes after the time limit.
 */
#include "sale/scale_dialogue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "tests/devices/pseudo_terminal.h"

namespace {

using std::chrono::milliseconds;

// These are the ASCII control characters ENQ, ACK and DC1.
constexpr char kEnq = 5;
constexpr char kAck = 6;
constexpr char kDc1 = 17;

// Long enough never to run out on a busy machine when the scale answers;
// the waits end as soon as the characters are there.
constexpr milliseconds kAnsweredLimit{2000};
// Short, for the tests where the limit must run out.
constexpr milliseconds kShortLimit{100};

// The scale port on a pseudo-terminal, with the test playing the scale on a
// thread of its own.
class ScaleDialogueTest : public ::testing::Test {
 protected:
  // The site settings map port 2 to the terminal's device, opened at 9600 baud, no parity, 8 data
  // bits, 1 stop bit.
  void SetUp() override {
    ASSERT_FALSE(terminal.device_name().empty()) << "no pseudo-terminal";
    ASSERT_TRUE(port.SetCommPort(2));
    ASSERT_TRUE(port.SetSettings("9600,N,8,1"));
    ASSERT_TRUE(port.Open());
  }

  void Scale(std::function<void(PseudoTerminal&)> script) {
    // Move-assigning a joinable jthread joins the earlier script first, and the fixture's
    // destruction joins the last one.
    peer = std::jthread([this, script = std::move(script)] { script(terminal); });
  }

  // What the scale receives after the enquiry, within a short while.
  std::string ReceivedAfterEnquiry() {
    // Joining first means the script has finished. A quiet terminal gives "", and otherwise the
    // single character waiting is read.
    peer.join();
    return terminal.Quiet() ? "" : terminal.Receive(1);
  }

  PseudoTerminal terminal;
  // Declared after terminal, so the device name exists when the port is built from it.
  devices::SerialPort port{files::SiteSettings::FromText("COM2=" + terminal.device_name() + "\n")};
  // Declared last, so it is destroyed first and the script thread ends before the port and
  // terminal go.
  std::jthread peer;
};

// A scale that acknowledges the enquiry and answers DC1 with `reply`.
std::function<void(PseudoTerminal&)> Acknowledging(std::string reply) {
  return [reply = std::move(reply)](PseudoTerminal& scale) {
    // Any unexpected character ends the script without a reply, so the test then sees a timeout
    // outcome.
    if (scale.Receive(1) != std::string(1, kEnq)) return;
    scale.Send(std::string(1, kAck));
    if (scale.Receive(1) != std::string(1, kDc1)) return;
    scale.Send(reply);
  };
}

TEST_F(ScaleDialogueTest, TheWeightIsReadFromCharacters4To10) {
  // Characters 4 to 10 (counting from 1) are "001.250", which gives 1.25.
  Scale(Acknowledging("ST 001.250kg \r\n"));
  const ScaleReading reading = WeighOnScale(port, kAnsweredLimit);
  EXPECT_EQ(reading.outcome, ScaleOutcome::Weighed);
  EXPECT_EQ(reading.weight, 1.25f);
  EXPECT_TRUE(reading.message.empty());
}

TEST_F(ScaleDialogueTest, TheWeightIsRoundedToFourDecimals) {
  // Characters 4 to 10 are "0.75005", and rounding to four places gives 0.7500.
  Scale(Acknowledging("ST 0.75005kg  \r\n"));
  const ScaleReading reading = WeighOnScale(port, kAnsweredLimit);
  EXPECT_EQ(reading.outcome, ScaleOutcome::Weighed);
  EXPECT_EQ(reading.weight, 0.75f) << "halves to even at four places";
}

TEST_F(ScaleDialogueTest, AnAnswerOtherThanAckSendsNoDc1AndTheReplyIsStillRead) {
  Scale([](PseudoTerminal& scale) {
    if (scale.Receive(1) != std::string(1, kEnq)) return;
    scale.Send("?");
    // The pause lets "?" arrive on its own before the reply.
    std::this_thread::sleep_for(milliseconds(20));
    scale.Send("ST 000.750kg \r\n");
  });
  const ScaleReading reading = WeighOnScale(port, kAnsweredLimit);
  EXPECT_EQ(reading.outcome, ScaleOutcome::Weighed);
  EXPECT_EQ(reading.weight, 0.75f);
  EXPECT_EQ(ReceivedAfterEnquiry(), "") << "no DC1 after an answer that is not ACK";
}

TEST_F(ScaleDialogueTest, WhatWaitedBeforeTheEnquiryIsThrownAway) {
  terminal.Send("ST 009.999kg \r\n");
  // Waits up to 200 × 5 ms for all 15 stale characters to be buffered. WeighOnScale must discard
  // them, or 9.999 would be read instead of 2.5.
  for (int i = 0; i < 200 && port.InBufferCount() < 15; ++i) std::this_thread::sleep_for(milliseconds(5));
  ASSERT_EQ(port.InBufferCount(), 15);
  Scale(Acknowledging("ST 002.500kg \r\n"));
  const ScaleReading reading = WeighOnScale(port, kAnsweredLimit);
  EXPECT_EQ(reading.outcome, ScaleOutcome::Weighed);
  EXPECT_EQ(reading.weight, 2.5f);
}

TEST_F(ScaleDialogueTest, AShortReplyIsReadAsItStandsWhenTheWaitIsOver) {
  // "ST 000.5" has 8 characters. The short limit runs out waiting for more, and characters 4 to 8,
  // "000.5", give 0.5.
  Scale(Acknowledging("ST 000.5"));
  const ScaleReading reading = WeighOnScale(port, kShortLimit);
  EXPECT_EQ(reading.outcome, ScaleOutcome::Weighed);
  EXPECT_EQ(reading.weight, 0.5f);
}

struct NoWeightCase {
  const char* why;
  std::string reply;
};

class ScaleWithoutAWeight : public ScaleDialogueTest, public ::testing::WithParamInterface<NoWeightCase> {};

TEST_P(ScaleWithoutAWeight, AsksForTheItemOnTheScale) {
  Scale(Acknowledging(GetParam().reply));
  const ScaleReading reading = WeighOnScale(port, kShortLimit);
  EXPECT_EQ(reading.outcome, ScaleOutcome::NothingOnScale) << GetParam().why;
  EXPECT_EQ(reading.message, "Place item on scale!!!");
}

// In order, these cases give a zero weight, no number, too few characters, a weight that rounds to
// 0.0000, a negative weight and "1e300  " as characters 4 to 10. The name generator gives case0 to
// case5, because gtest names must be plain identifiers.
INSTANTIATE_TEST_SUITE_P(
    ScaleDialogue, ScaleWithoutAWeight,
    ::testing::Values(NoWeightCase{"nothing on the scale", "ST 000.000kg \r\n"},
                      NoWeightCase{"garbage", "garbage garbage garbage\r\n"},
                      NoWeightCase{"too short to reach the weight", "ST"},
                      NoWeightCase{"below a ten-thousandth", "ST 0.00004kg  \r\n"},
                      NoWeightCase{"below zero after the tare", "ST -00.250kg \r\n"},
                      NoWeightCase{"a number no scale shows", "ST 1e300   kg \r\n"}),
    [](const ::testing::TestParamInfo<NoWeightCase>& param) { return "case" + std::to_string(param.index); });

TEST_F(ScaleDialogueTest, NoAnswerToTheEnquiry) {
  // The script takes the ENQ and never answers.
  Scale([](PseudoTerminal& scale) { scale.Receive(1); });
  const ScaleReading reading = WeighOnScale(port, kShortLimit);
  EXPECT_EQ(reading.outcome, ScaleOutcome::NoAnswer);
  EXPECT_EQ(reading.message,
            "Scale Error....Ensure scale is powered up and is connected to the specified COM port");
}

TEST_F(ScaleDialogueTest, AnAckTooLateIsNoAnswer) {
  Scale([](PseudoTerminal& scale) {
    scale.Receive(1);
    // The ACK comes three limits late, after WeighOnScale has given up.
    std::this_thread::sleep_for(kShortLimit * 3);
    scale.Send(std::string(1, kAck));
  });
  EXPECT_EQ(WeighOnScale(port, kShortLimit).outcome, ScaleOutcome::NoAnswer);
}

TEST_F(ScaleDialogueTest, NoReplyAfterTheAck) {
  Scale([](PseudoTerminal& scale) {
    scale.Receive(1);
    scale.Send(std::string(1, kAck));
  });
  const ScaleReading reading = WeighOnScale(port, kShortLimit);
  EXPECT_EQ(reading.outcome, ScaleOutcome::NoReply);
  EXPECT_EQ(reading.message, "scale error");
  // The DC1 was still sent after the ACK, even though no reply followed.
  EXPECT_EQ(ReceivedAfterEnquiry(), std::string(1, kDc1));
}

TEST_F(ScaleDialogueTest, AReplyTooLateIsNoReply) {
  Scale([](PseudoTerminal& scale) {
    scale.Receive(1);
    scale.Send(std::string(1, kAck));
    scale.Receive(1);
    // The reply comes three limits after the DC1.
    std::this_thread::sleep_for(kShortLimit * 3);
    scale.Send("ST 001.250kg \r\n");
  });
  EXPECT_EQ(WeighOnScale(port, kShortLimit).outcome, ScaleOutcome::NoReply);
}

TEST_F(ScaleDialogueTest, AClosedPortGetsNoAnswer) {
  // Without an open port the enquiry gets no answer, giving the same outcome as a silent scale.
  ASSERT_TRUE(port.Close());
  const ScaleReading reading = WeighOnScale(port, kShortLimit);
  EXPECT_EQ(reading.outcome, ScaleOutcome::NoAnswer);
}

}  // namespace
