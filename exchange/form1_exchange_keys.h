// Form1's key handlers and the steps other parts of the till call, for the
// exchange between tills: declared inside the class by app/form1.h, which
// includes this file in its public part; defined in the files of this folder.
#pragma once

  // --- The exchange between tills (exchange/) ---------------------------------
  // The exchange tick: stops the timer while a sale is open, else runs the
  // till's part of the exchange (RunTillExchange).
  void Timer1_Timer();
  // The master's pass on POS 1: delivers the staged files to the other tills,
  // collects their stock batches and applies those collected earlier, under
  // the banner "Please Wait..." / "UPDATING POS" (exchange/exchange_timer.cpp).
  void RunMasterExchange();
  // The intake of the files in IN on tills 2 to 9 (exchange/till_intake.cpp).
  void RunSlaveIntake();
