// The serial ports of the sale screen: the start-up probes of the display and
// scale ports, and their closing when the sale screen unloads.
#pragma once

#include <cstdint>

#include "platform/devices/serial_port.h"

// Whether the display port can be opened: port 0 is false without touching
// the port; otherwise the port number is set, the port opened and closed
// again, and any failure on the way is false. The number stays set.
bool IsComPortAvailable(devices::SerialPort& MSComm1, std::uint8_t portNum);
// The same probe on the scale's port.
bool IsCom2present(devices::SerialPort& MSComm2, std::uint8_t portNum_1);

// The sale screen's unload: closes the ports that start-up opened.
void CloseSerialPortsAtUnload(devices::SerialPort& MSComm1, devices::SerialPort& MSComm2,
                              bool pole_display_open, bool scale_comm_open);
