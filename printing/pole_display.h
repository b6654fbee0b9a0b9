// The customer pole display on the display port: one line of text above one
// amount.
#pragma once

#include <string>

#include "platform/devices/serial_port.h"

// Writes the frame 1F 02 0C 0A, the text (cut to its first 19 characters when
// it has 20 or more; the caller's text is cut too), 0A 0D, and the amount
// formatted "###0.00" right-aligned in 19 characters (a text that is not a
// number is sent as it is). Control bytes go one write each; text goes as
// Windows-1252. The caller checks that the port is open. Returns false when a
// write failed; the frame stops there.
bool ShowOnPoleDisplay(devices::SerialPort& MSComm1, std::string& display_text, const std::string& display_amount);
