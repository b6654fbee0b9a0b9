/*
 * Checks whether a serial port number can be selected, opened and closed. At unload it closes the
 * pole display and scale ports only where they were open.
 */
#include "printing/serial_port_probe.h"

namespace {

bool ProbePort(devices::SerialPort& port, std::uint8_t number) {
  // Port 0 is refused without touching the port.
  if (number == 0) return false;
  // Stops at the first failing step, so a port that opens but fails to close still reports false.
  return port.SetCommPort(number) && port.Open() && port.Close();
}

}  // namespace

bool IsComPortAvailable(devices::SerialPort& MSComm1, std::uint8_t portNum) { return ProbePort(MSComm1, portNum); }

bool IsCom2present(devices::SerialPort& MSComm2, std::uint8_t portNum_1) { return ProbePort(MSComm2, portNum_1); }

void CloseSerialPortsAtUnload(devices::SerialPort& MSComm1, devices::SerialPort& MSComm2,
                              bool pole_display_open, bool scale_comm_open) {
  // A failed close is of no consequence while the screen goes away.
  if (pole_display_open) (void)MSComm1.Close();
  if (scale_comm_open) (void)MSComm2.Close();
}
