// Form1's key handlers and the steps other parts of the till call, for
// tendering, the close and the sale posting: declared inside the class by
// app/form1.h, which includes this file in its public part; defined in the
// files of this folder.
#pragma once

  // --- Tendering and the close of a sale (tender/) --------------------------
  // CASH (also F5 and the numeric-pad +): the cash tender of the amount typed
  // in `info`, or of the whole amount due (tender/cash.cpp).
  void Cash_Click();
  // The cash tender of `amount` (0: what `info` holds, or the amount due).
  // Less than the amount due is a part payment that leaves "STILL DUE";
  // enough closes the sale through CloseSale.
  void TenderCash(const basic::Currency& amount);

  // SUB TOTAL (also F4), the quick-cash keys R10..R200 and the two halves of
  // the amount display (tender/subtotal_keys.cpp).
  void Command10_Click();
  void Command17_Click(int index);
  void Command21_Click();
  void Command22_Click();
  // EFT (also F8) and CREDIT CARD (also F6): a payment taken outside the
  // till, confirmed, never above the amount due (tender/card_tender.cpp).
  void EFT_Click();
  void CreditCard_Click();
  // VOUCHER (also F7): a gift voucher by its barcode reference, or an amount
  // typed; no change is given (tender/voucher_tender.cpp).
  void Voucher_Click();
  // TIP: the amount typed is added to the sale and booked as a tip at once
  // (tender/tip.cpp).
  void tip_Click();
  // The one hand-over of a tender (1 cash, 2 card, 3 voucher, 4 EFT, 5 tip)
  // to the open tab, table or room's own tender, TenderTabPayment; an amount
  // of 0 or less means: what `info` holds, else the whole amount due
  // (tender/tab_hand_over.cpp).
  void HandTenderToTab(std::int16_t mode, basic::Currency amount);
  // THE close of a tendered sale, for every tender that settles one: takes
  // the closing rows already in the grid and what they book, appends them to
  // SALE.NEW, books it in a commit of each database file, prints or kicks the
  // drawer, moves the files. tender/sale_close.h describes it in full.
  bool CloseSale(const SaleClosing& closing);

  // --- Sale posting (tender/sale_posting.cpp) ---------------------------------
  // Posts the closed sale in SALE.NEW into the totals and moves its files.
  void PostSale();
  // Moves the closed sale's files: RECEIPT\<receipt_number>.txt, the day
  // journal (when completing an interrupted close, only if it does not
  // already hold the sale), SALE.NEW over SALE.OLD, then the kitchen orders
  // the close recorded. The step that failed, if one did.
  std::optional<SaleFilesFailure> CloseSaleFiles(int receipt_number, bool completing_interrupted,
                                                 const SaleReadBackFile* read_back = nullptr);
  // The files of the booked sale in SALE.NEW moved, or else the sale set
  // aside whole as kept work (tender/booked_close_aside.h). Nothing when
  // they moved; else what the clerk is told after `said`, and, when even
  // the set-aside failed, `held` set: SALE.NEW keeps the close. With
  // `owed` (lines the close could not write to other files) the sale is set
  // aside whole, those lines with it. `read_back`: SALE.NEW as the close read
  // it back, which the move copies.
  std::optional<std::string> MoveOrSetAsideClosedSale(int receipt_number, bool completing_interrupted,
                                                      const std::string& said, bool& held);
  std::optional<std::string> MoveOrSetAsideClosedSale(int receipt_number, bool completing_interrupted,
                                                      const std::string& said, bool& held,
                                                      const std::optional<OwedByClose>& owed,
                                                      const SaleReadBackFile* read_back = nullptr);

  // A tender while an account is open: mode 1 cash, 2 card, 3 voucher,
  // 4 EFT, 5 tip; an `amount` above 0 is the amount tendered, else the entry
  // box holds it (tender/tab_payment.cpp). Tender keys hand over to it while
  // `tab_open` is set.
  void TenderTabPayment(std::int16_t mode, basic::Currency amount);
