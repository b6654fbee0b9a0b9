// Form1's private steps of tabs, tables, rooms and parked sales: declared inside the class by
// app/form1.h, which includes this file in its private part; defined in the
// files of this folder.
#pragma once

  // Steps of tabs, tables and rooms.
  void WireTabKeys();
  // Read from the tag of Command14 on each call: it decides whether a free account asks for a name
  // (TabKind::kTab) or starts at once, and gives the word used in opening lines and in SAVE
  // messages.
  TabKind AccountKind() const;
  // Only for a row marked active. It writes the opening line, then the account's saved lines, then
  // a "Balance B/F..." row of tab_total, which also becomes tab_balance_bf. For example, a
  // tab_total of 12.50 starts balance_due at 12.50. A line that cannot be saved abandons the
  // visit.
  void ReopenTabAccount(const TabRow& row);
  // The account is tab_index + 1, so a tab_index of 6 opens "<kind word> 7". The opening line goes
  // to SALE.NEW before the row is marked in use, and a failure of either abandons the visit.
  void StartTableOrRoom();
  void AskForTabName();
  // True hides the twenty group keys Command32[0..19]. The ten account keys Command1[40..49] are
  // hidden either way.
  void ShowSaleKeysForAccount(bool group_list_keys);
  // Clears column 0 and fills the description and price columns of grid_row before
  // AppendGridRowToSale. It never moves grid_row; callers advance it themselves.
  [[nodiscard]] bool WriteAccountRow(const std::string& description, const std::string& price, std::int16_t info_flag);
  // Nothing is removed while sale_kept_unread_ is set. A SALE.NEW that is already gone counts as
  // removed.
  void AbandonAccountVisit();
  std::int16_t ShowTabFileRecord(const std::vector<SaleRecord>& records, std::size_t& index);
  void SetRestoredRow(const std::string& description, const std::string& quantity, basic::Currency amount);
  // False only when the chosen close fails, which leaves sale_active set so the close can be tried
  // again. With no sale open it returns true after LeaveTabMode. The untouched close is chosen
  // when the info text holds "Balance B/F" and no bill was printed. The one-argument overload
  // passes an empty TabPayment and drops the result.
  bool FinishTabSale(std::int16_t mode, const TabPayment& payment);
  // Leaves the sale alone: key and group pages go to 0, the sale keys reload and tab_open is
  // cleared.
  void LeaveTabMode();
  // The move of SALE.NEW to SALE.OLD is the only file step. Modes 1 and 2 then copy SALE.OLD's
  // records into the day journal, and a journal failure is only reported. A failed move with
  // SALE.NEW still on disk blanks the two new rows and returns false.
  bool CloseUntouchedTab(std::int16_t mode);
  // Books a zero balance under the kind's freed name. On a DbError the clerk is told and the close
  // still counts as done.
  void FreeUntouchedAccount(int account);
  // Without SALE.NEW nothing is written; modes 1 and 2 still take a receipt number. The account
  // media line is balance_due minus tab_balance_bf: 20.00 after 12.50 brought forward books 7.50.
  // Mode 0 goes through CloseBilledTab. A failed close blanks its rows and restores grid_row.
  bool CloseTabSale(std::int16_t mode, const TabPayment& payment);
  // With g = 4 the rows are 5, 7, 9, 10, 12 and 13, and grid_row ends at 13. The receipt number is
  // the day's next after the stored one, read here but not written back.
  void WriteTabClosingRows(SaleClosing& closing);
  // The next number goes back in its StoredReceiptNumber form. A DbError is only reported.
  void AdvanceReceiptNumberOnly();
  bool CloseBilledTab(const std::vector<ClosingRow>& rows, const ClosingBookings& bookings, bool billed);
  bool WriteBillCopies(int account, int receipt_number);
  // Clears info, sale_active, tab_open, tab_index and key_page, then ResetSaleState(0).
  void EndTabSale();
  // Mode 2 with PRINT_TAB_SLIPS "YES" and TABLE_FUNCTION "NO" gives {1, 0}. A TABLE_FUNCTION of
  // "YES" counts as "TABLE", which gives no slips. Mode 0 always gets none.
  std::vector<std::uint8_t> TabSlips(std::int16_t mode);
  std::optional<std::string> FileAccountSale(const AccountBooking& account, const std::vector<SaleRecord>& sale,
                                             bool completing);
  void TakeTabPartPayment(std::int16_t mode, basic::Currency tendered);
  void SettleTab(std::int16_t mode, basic::Currency tendered);
  bool TabBillAdmitted();
  TabBill PrepareTabBill();
  bool CloseTabBill(const TabBill& bill);

  // Steps of parked sales.
  void WireParkedSales();
  StorageSettings ReadStorageSettings();
  StorageLocation ReachStorageFolder(const StorageSettings& settings);
  void ParkOpenSale(const StorageLocation& location, const StorageSettings& settings);
  bool ParkSaleFile(const StorageLocation& location, const std::string& name, const std::string& content,
                    bool new_name);
  bool NameInUse(const StorageLocation& location, const std::string& name);
  bool ParkFilesAreOwn();
  bool CopyToLocalStorage(const StorageLocation& location, const StorageJournal& journal, const std::string& content,
                          const StorageFileSteps& steps);
  bool PublishParkedSale(const StorageJournal& journal, const StorageLocation& location,
                         const StorageFileSteps& steps);
  bool AbandonPark(const StorageJournal& journal, const std::filesystem::path& folder, const StorageFileSteps& steps);
  bool EndPark(const StorageFileSteps& steps);
  void AdvanceStorageNumber(std::int32_t used);
  void RefuseParking(const std::string& message);
  void StartSaleAfterParking();
  void ListParkedSales(const std::filesystem::path& folder);
  void RecallParkedSale(const StorageLocation& location);
  bool MoveParkedSaleHere(const StorageLocation& location, const std::string& name, const std::string& checked,
                          const ParkedSaleReading& reading, const std::string& storage_till_behind);
  std::string StorageTillBehindOwnCopy(const StorageLocation& location);
  std::vector<OwnCopyRecall> ReadOwnCopyRecalls();
  bool RecordOwnCopyRecall(const OwnCopyRecall& recall, const StorageFileSteps& steps);
  bool ForgetOwnCopyRecall(const StorageJournal& journal, const StorageFileSteps& steps);
  bool MoveAsideRecalledOwnCopies(const StorageLocation& location);
  void MoveAsideRecalledOwnCopiesAtStart();
  std::optional<std::string> MoveAsideOwnCopiesOn(const std::string& host, const std::filesystem::path& folder);
  bool MoveAsideStorageFile(const OwnCopyRecall& recall, const std::filesystem::path& folder,
                            const StorageFileSteps& steps);
  std::string RecallNameFromEntry();
  ParkedSaleRules ParkedSaleRulesOfTill();
  void ShowRecalledSale(const ParkedSaleReading& reading);
  bool RecalledKeysAllowed(const ParkedSaleReading& reading);
  bool FinishInterruptedParking();
  bool FinishInterruptedRecall();
  bool NamesOwnStagedFile(const StorageJournal& journal);
  std::optional<StorageJournal> StorageJournalToFollow(StorageMove move, const StorageFileSteps& steps);
  bool ReleaseStagedCopy(const StorageJournal& journal, const std::filesystem::path& folder,
                         const StorageFileSteps& steps);
  void RemoveStagedLitter();
  bool FinishPark(const StorageJournal& journal, const StorageFileSteps& steps);
  bool ReopenParkedOut(const StorageJournal& journal, const std::filesystem::path& folder,
                       const StorageFileSteps& steps, std::string_view why);
  bool StagedCopyOfSaleHere(const StorageJournal& journal);
  bool StagedByThisPark(const StorageJournal& journal, const std::optional<std::string>& open);
  bool RemoveLocalCopyLitter(const StorageJournal& journal, const StorageFileSteps& steps);
  bool EndParkThatNeverLeft(const StorageJournal& journal, const std::filesystem::path& folder,
                            const StorageFileSteps& steps);
  bool ParkedSaleTookItsName(const StorageJournal& journal, const std::filesystem::path& folder);
  bool FinishRecall(const StorageJournal& journal, const StorageFileSteps& steps);
  bool RecalledSaleOpened(const StorageJournal& journal);
  bool TakenFileIsTheParkedSale(const StorageJournal& journal);
  bool RecalledSaleStandsOpen(const StorageJournal& journal);
  bool OpenRecalledSale(const StorageJournal& journal, const StorageFileSteps& steps);
  bool RemoveOwnParkedCopy(const StorageJournal& journal, const StorageFileSteps& steps);
  bool PutParkedSaleBack(const StorageJournal& journal, const std::filesystem::path& folder,
                         const StorageFileSteps& steps);
  bool EndRecall(const StorageFileSteps& steps);
  // Called after each file operation of a park or a recall; tests stop the
  // program here, or make the step report an I/O error (std::system_error).
  virtual void AfterStorageFileStep() {}
  std::string SlipClerkName();
  // A part of an order slip its printer refused, kept until a printer takes
  // it; whether it was kept.
  bool KeepRefusedSlipPart(const PendingWork& part, std::string_view device_name, std::string_view error);
  // The slip kept, unprinted, behind its kept ticket; false when it could not
  // be kept (it prints now then, out of order rather than lost).
  bool KeepSlipBehindTicket(const PendingWork& slip);
  std::string SlipFooterLine(const std::string& clerk_name);
