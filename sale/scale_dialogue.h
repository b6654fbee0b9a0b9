// Asking the scale on the scale port for one weight: ENQ, the scale's ACK,
// DC1, then a reply of at least 15 characters with the weight in characters
// 4 to 10. Each of the two waits ends at a time limit, so a scale that is
// off or unplugged holds the sale screen for a few seconds at most.
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "platform/devices/serial_port.h"

inline constexpr std::string_view kScaleNoAnswerMessage =
    "Scale Error....Ensure scale is powered up and is connected to the specified COM port";
inline constexpr std::string_view kScaleNoReplyMessage = "scale error";
inline constexpr std::string_view kPlaceItemOnScaleMessage = "Place item on scale!!!";

// How long each wait lasts: the wait for the answer to ENQ, then the wait
// for the full reply.
inline constexpr std::chrono::milliseconds kScaleWaitLimit{3000};

enum class ScaleOutcome {
  Weighed,
  // Nothing came back to ENQ. Afterwards the entry box is emptied.
  NoAnswer,
  // Nothing came back after the answer. The entry box keeps its text.
  NoReply,
  // The reply holds no weight above 0. The quantity goes back to 1 and the
  // entry box is emptied.
  NothingOnScale,
};

struct ScaleReading {
  ScaleOutcome outcome = ScaleOutcome::NoAnswer;
  float weight = 0;           // Weighed: the quantity, rounded to 4 decimals
  std::string_view message;   // the refusal's message box text; empty when weighed
};

// One weighing over `port` (open, InputLen 0, as the sale screen opens the
// scale port). Outcomes come in the order of the exchange: no answer, no
// reply, nothing on the scale. A reply shorter than 15 characters is read as
// it stands once the second wait is over.
// `while_waiting` runs now and then during the waits (the screen is
// refreshed meanwhile).
ScaleReading WeighOnScale(devices::SerialPort& port, std::chrono::milliseconds wait_limit = kScaleWaitLimit,
                          const std::function<void()>& while_waiting = {});
