// Form1's private steps of the start, the key pages, the logon and the guard: declared inside the class by
// app/form1.h, which includes this file in its private part; defined in the
// files of this folder.
#pragma once

  // Design values (app/form1_layout.cpp, app/form1_frames.cpp).
  void SetDesignValues();
  void LayOutProductKeys();
  void LayOutPageKeys();
  void LayOutSaleArea();
  void LayOutRightKeys();
  void LayOutKeypad();
  void LayOutTenderKeys();
  void LayOutSelectOption();
  void LayOutKeyboard();
  void LayOutSearch();
  void LayOutFoodPreparation();
  void LayOutFunctionKeys();

  // Steps of Form_Load (app/sale_screen_load.cpp).
  void ReadTenderLabels();
  void NameTablesAndRooms();
  void NameTabRows(const std::string& kind);
  void LoadMediaSettings(std::uint8_t& display_port, std::uint8_t& scale_port);
  void OpenCustomerDisplay(std::uint8_t port);
  void OpenScale(std::uint8_t port);
  void LogPowerUp();
  void StageQueuedTransfersAtStart();
  void RemoveLeftoversOfCrash();
  bool FinishInterruptedCloses();  // false: the program ends
  void FinishCommittedWork(PendingPrintouts printouts);
  void KeepCloseItCannotBook(const InterruptedSale& sale);
  void BookRowsFoundUnbooked(const InterruptedSale& sale);
  void ForgetRowsBooked();
  bool StoreNameGiven();
  void LoadFlagSettings();
  void PrepareScreen();
  void SelectReceiptPrinter();
  void SelectEntryText();
  void EndProgram();

  // Steps of LoadSaleKeys (app/sale_keys.cpp).
  void DrawGroupListKeys(int base);
  bool DrawFixedPageKeys(int base);
  std::optional<DrawnKeyPage> KeyPageStillDrawn(int base);
  void ShowDiscountPercentages();
  void ShowModifierCaptions();
  void DrawGroupKeys();
  void DrawGroupSearchKeys();

  // Steps of the recovery (app/sale_recovery.cpp).
  void RebuildSale(const std::vector<SaleRecord>& records);
  void TakeSaleFigures(const struct SaleFigures& figures);

  // Steps of ResetSaleState.
  void ClearPerSaleState();
  void EnsureTodaysJournal();
  void CopyFlagOptions(const FlagOptions& flags);
  void LogClerkOff();
  void OfferEatInChoice();
  void EndPriceShiftOfLastSale();
  void EndPriceShift();
  void ClearModesAndTotals();

  // Steps of ApplyButtonTable.
  void ApplyKeyRecords();
  void ApplyConfigLines();
  void ApplyTabKind();

  // Wiring of the logon, the password boxes and the keyboard input
  // (app/clerk_logon.cpp).
  void WireLogonAndKeyboard();
  void WireKeypad();

  // Steps of CLERK ID (app/clerk_logon.cpp).
  void TakeClerkNumber();
  void CheckClerkPassword();
  bool FindClerkOfCard(db::Recordset& clerks);
  void RefuseClerkPassword();
  void LogClerkOn(const db::Recordset& clerk);
  void StartCardLogon();
  bool TookCardSwipeOfLogon();

  // Steps of the guard (app/password_guard.cpp).
  void OpenPasswordRequest(const GuardedKey& key);
  bool PasswordAccepted(const GuardedKey& key);
  // A supervisor password: a number other than 0 that a clerk's pass_auth holds.
  bool AuthorizesGuardedKey(const std::string& entry);
  void LetKeyThrough(const GuardedKey& key);
  void RerunWaitingKey(forms::TextBox& box, std::span<const std::uint8_t> codes);
  forms::TextBox& PasswordBoxOf(PasswordBox box);
  forms::CommandButton& GuardedKeyButton(std::uint8_t code);

  // Steps of the keyboard input (app/entry_box.cpp, app/keyboard_shortcuts.cpp).
  void RefuseWithExchangeBetweenSales(std::string_view message);
  void TakeOutTypedStar();
  static void PressIfEnabled(forms::CommandButton& key);
