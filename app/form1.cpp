/*
 * Both serial ports take the till's site; the design values are set, then each subsystem's keys
 * and the exchange timer are wired.
 */
#include "app/form1.h"

Form1::Form1(forms::Application& app, Till& till)
    : Form(app, "Form1"), MSComm1(till.site), MSComm2(till.site), till_(&till) {
  SetDesignValues();
  WireLogonAndKeyboard();
  WireKeypad();
  WireSaleControlKeys();
  WireParkedSales();
  WirePrintingKeys();
  WireTenderKeys();
  WireSaleScreenKeys();
  WireTransactionKeys();
  WireFunctionKeys();
  WireTabKeys();
  WireExchangeTimer();
}
