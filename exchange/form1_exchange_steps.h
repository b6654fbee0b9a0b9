// Form1's private steps of the exchange between tills and the intake: declared inside the class by
// app/form1.h, which includes this file in its private part; defined in the
// files of this folder.
#pragma once

  // The exchange step of this till's number, after each tick and cash sale.
  void RunTillExchange();
  void WireExchangeTimer();
  // Steps of the till's intake (exchange/till_intake.cpp).
  void TakeInForeignFile();
  void EndIntakePass();
  // Called after each step of an intake; tests stop the program here.
  virtual void AfterIntakeStep(IntakeStep step) { (void)step; }
