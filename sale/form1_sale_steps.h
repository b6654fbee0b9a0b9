// Form1's private steps of item entry and the sale-screen keys: declared inside the class by
// app/form1.h, which includes this file in its private part; defined in the
// files of this folder.
#pragma once

  // Steps of RingUpItem (sale/ring_up.cpp, ring_up_lookup.cpp,
  // ring_up_checks.cpp, ring_up_refusals.cpp, ring_up_write.cpp,
  // ring_up_lines.cpp).
  void RingUp(std::int16_t& item_ref, RingUpCall& call);
  void BeginRingUp(RingUpCall& call);
  basic::Currency ReadVatRate();
  void StartSaleGrid();
  void TakeScannedCode();
  bool LookUpItem(std::int16_t item_ref, RingUpCall& call);
  bool TakeInStoreBarcode(RingUpCall& call);
  void ApplyModifierInGroupList(RingUpCall& call);
  void CheckRememberedOpenPrice(RingUpCall& call);
  void CheckOpenPriceGiven(std::int16_t item_ref, RingUpCall& call);
  static bool HasOpenPrice(const std::string& open_price);
  bool RefuseBeyondStock(const RingUpCall& call);
  bool WeighItem(const RingUpCall& call);
  bool RefuseVoidOfUnsoldItem(const RingUpCall& call, const SaleSoFar& sale);
  bool RefuseCountPastRange(const RingUpCall& call, const SaleSoFar& sale);
  bool TakeNegativeQuantityAsRefund();
  void PriceWeightBarcode(RingUpCall& call);
  void EnsureGridRow(int row);
  // The refusals and the closing steps they share.
  void ResetEntry();
  void UndoQuantityLine();
  void UndoModeLine();
  void ApplyTimerRule();
  void RefuseForFault(const std::string& reason);
  void RefuseAfterTip();
  bool RefuseUnscannedWeighedItem(const RingUpCall& call);
  void RefuseItemNotFound(const RingUpCall& call);
  bool RefuseUnnamedOrUnpriced(const RingUpCall& call);
  // Writing the item.
  void WriteRungUpItem(RingUpCall& call);
  void WriteItemRows(RingUpCall& call);
  void TurnQuantityLineIntoItem(const RingUpCall& call);
  std::string ItemSuffix(const RingUpCall& call) const;
  void StartItemRow(const SaleProduct& product);
  basic::Currency UnitPrice(const RingUpCall& call);
  void WriteItemDescription(const RingUpCall& call);
  void MarkVoidOrRefund(RingUpCall& call);
  void PriceItem(RingUpCall& call);
  void CountVoidOrRefundInSale(basic::Currency amount);
  SaleRecord GridRowRecord(int row, std::int16_t printer, std::uint8_t barcode_flag) const;
  void RecordItemLines(RingUpCall& call);
  std::optional<std::string> AppendItemLines(const RingUpCall& call);
  void ShowItemOnPoleDisplay(RingUpCall& call);
  void MoveToNextRow();
  void OfferFoodPreparation(const SaleProduct& product);
  void EndOneItemPriceShift();

  // Steps of the sale control keys.
  void WireSaleControlKeys();
  bool InfoShowsModeMarker() const;
  bool RefusedWhileItemAwaited();
  bool ModePendingForClear() const;
  void ShowArmedModeMarker();
  void AbandonArmedMode();
  void DropAbandonedPayOutLine();
  void WriteModeMarker(std::string_view marker);
  void WriteQuantityLine(float quantity);
  void RefuseWithoutClerk();
  void SwitchPriceShiftOn();
  bool TabJustOpened();
  bool LastItemTakenBack();
  bool FindItemToReverse(struct ItemReversal& reversal);
  void WriteReversal(const struct ItemReversal& reversal);

  // Steps of the sale-screen keys.
  void WireSaleScreenKeys();
  void RefuseKeyWithoutClerk();
  void PickTab(int index);
  void FillGroupList(int group);
  void FillSearchList();
  void SelectSearchEntry(const std::string& entry);
  void WritePreparationChoice();
  bool ShowNextPreparationSet();
  bool PreparationItemIsCurrent();
  // Steps of the function keys, discounts and price override.
  void WireFunctionKeys();
  void ArmPriceOverride();
  void DisarmPriceOverride();
  void KeepTypedDiscount(bool asks_password, std::string_view unguarded_mark);
  void ReopenDiscountEntry(std::string_view unguarded_mark);
  bool RefusedWithNothingRungUp();
  void RefuseDiscountValue(std::string_view message);
  void GivePercentageDiscount(basic::Currency percentage);
  void CloseFunctionFrame();
  std::optional<AmountRow> DiscountedLineRow();
  void WriteDiscountRow(const std::string& description, basic::Currency amount);

  // Steps of pay out, the on-screen keyboard, cancel sale and no sale.
  void WireTransactionKeys();
  void WriteKeyboardTextLine();
  void CloseOnScreenKeyboard();
  void NameTabFromKeyboard();
  void AbandonTabNaming();
  bool MarkTabInUse(const std::string& name);
  bool SetAsideFilesOfFreeAccount();
  bool KeepOnlyTheRowsVisit(const std::string& opening_line, const std::string& customer);
  void ShowSaleKeysAfterTabNaming();
  [[nodiscard]] bool WriteTabOpeningLine(const std::string& name);
  void CancelOpenSale(const std::string& item_count_word);
  bool FileCancelledSale(const std::string& item_count_word, const std::string& clerk_name);
  bool CutBackCancellation(std::uintmax_t length_before);
  // `found_at_start`: SALE.NEW holding it was found by a start, its commit
  // perhaps lost with a put-back of media.mdb. `sale_unread`: the key could
  // not read SALE.NEW back, and `sale` is what it wrote.
  std::optional<std::string> BookFiledTransaction(FiledTransaction kind, const std::string& sale,
                                                  const std::string& day_code, bool found_at_start = false,
                                                  bool sale_unread = false);
  std::optional<SetAsideClose> RecordFilingWork(FiledTransaction kind, const std::string& sale,
                                                const std::vector<SaleRecord>& records, const std::string& day_code,
                                                bool found_at_start, bool sale_unread);
  void KeepFilingRecord(const SetAsideClose& record, std::optional<SetAsideClose>& kept);
  void BookFiledKeyAgain(const SetAsideClose& record);
  // `read_back`: SALE.NEW as the key read it back, or set it aside.
  bool DoFilingWork(const std::string& done, const SaleReadBack& read_back);
  bool FinishFiledTransaction(const InterruptedSale& sale);
  // SALE.NEW as a close, a NO SALE or a Cancel Sale reads it back
  // (sale/sale_read_back.cpp); `written`: the file as the key wrote it.
  SaleReadBack ReadBackSaleFile(const std::string& written);
  std::string LoggedOnClerkName();
  std::string SignOffLine(const std::string& clerk_name);
  bool RefuseBackOfficeDuringSale();
  bool RefusePayOutPress(bool asks_password);
  void ArmPayOut();
  void TakePayOutAmount();
  void CancelPayOut();
  void WritePayOutReasonRow(const std::string& reason, basic::Currency amount, SaleClosing& closing);
  void EndPayOut();
  bool RefuseNoSalePress();
  void RecordNoSale();
  std::optional<std::string> WriteNoSaleLine();
  bool SaleFileFreeForFirstLines();
  void PrintNoSale();
  void FileNoSale(const std::string& written);
