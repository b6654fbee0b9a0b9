#include "sale/scale_dialogue.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

#include "platform/basic/currency.h"
#include "platform/basic/val.h"

namespace {

constexpr char kEnq = 5;
constexpr char kAck = 6;
constexpr char kDc1 = 17;
constexpr int kReplyLength = 15;
// Polling the port's count is one ioctl; a millisecond between polls keeps
// the wait cheap without adding noticeable delay to a 9600-baud reply.
constexpr std::chrono::milliseconds kPollInterval{1};
// How often the screen is brought up to date during a wait.
constexpr std::chrono::milliseconds kRefreshInterval{40};

// Waits until `count` characters are waiting or the deadline has passed.
void WaitForInput(const devices::SerialPort& port, int count, std::chrono::steady_clock::time_point deadline,
                  const std::function<void()>& while_waiting) {
  auto next_refresh = std::chrono::steady_clock::now();
  while (port.InBufferCount() < count && std::chrono::steady_clock::now() < deadline) {
    if (while_waiting && std::chrono::steady_clock::now() >= next_refresh) {
      while_waiting();
      next_refresh = std::chrono::steady_clock::now() + kRefreshInterval;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

// Characters 4 to 10 as a number, to 4 decimals as the Currency it passes
// through. The port delivers bytes, one character each. A reading beyond any
// weight is no reading.
float WeightOf(std::string_view reply) {
  const double value = basic::Val(reply.substr(std::min<std::size_t>(3, reply.size()), 7));
  if (!(std::fabs(value) < 1e9)) return 0;
  return static_cast<float>(basic::CCur(value).ToDouble());
}

ScaleReading Refusal(ScaleOutcome outcome, std::string_view message) {
  return {.outcome = outcome, .weight = 0, .message = message};
}

}  // namespace

ScaleReading WeighOnScale(devices::SerialPort& port, std::chrono::milliseconds wait_limit,
                          const std::function<void()>& while_waiting) {
  port.DiscardInput();
  // An enquiry that cannot be sent gets no answer either.
  if (!port.Output(std::string(1, kEnq))) return Refusal(ScaleOutcome::NoAnswer, kScaleNoAnswerMessage);

  WaitForInput(port, 1, std::chrono::steady_clock::now() + wait_limit, while_waiting);
  if (port.InBufferCount() < 1) return Refusal(ScaleOutcome::NoAnswer, kScaleNoAnswerMessage);

  const std::string answer = port.Input();
  if (!answer.empty() && answer.front() == kAck) {
    if (!port.Output(std::string(1, kDc1))) return Refusal(ScaleOutcome::NoReply, kScaleNoReplyMessage);
  }

  WaitForInput(port, kReplyLength, std::chrono::steady_clock::now() + wait_limit, while_waiting);
  if (port.InBufferCount() < 1) return Refusal(ScaleOutcome::NoReply, kScaleNoReplyMessage);

  const float weight = WeightOf(port.Input());
  // A reading below zero (a tare larger than the load) is no weight to sell.
  if (!(weight > 0)) return Refusal(ScaleOutcome::NothingOnScale, kPlaceItemOnScaleMessage);
  return {.outcome = ScaleOutcome::Weighed, .weight = weight, .message = {}};
}
