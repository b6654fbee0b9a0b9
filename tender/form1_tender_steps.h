// Form1's private steps of tendering, the close and the sale posting: declared inside the class by
// app/form1.h, which includes this file in its private part; defined in the
// files of this folder.
#pragma once

  // Steps of tendering and the close (tender/).
  void WireTenderKeys();
  bool RefuseTenderAmount(const std::optional<basic::Currency>& typed);
  CashTender PrepareCashTender(const basic::Currency& amount);
  void TakePartPayment(CashTender& tender);
  void TenderByCard(const CardTenderKind& kind);
  void CloseCardSale(const CardTenderKind& kind, SaleClosing& rows, int copies);
  bool VoucherReferenceAccepted(std::string& reference);
  void WriteVoucherRows(const std::string& reference, basic::Currency amount, SaleClosing& rows);
  bool TipRefusedOnTab();
  bool MoneyTaken();
  bool BookOpenSaleRows(const SaleClosing& rows);
  std::optional<std::string> WriteAndBookOpenSaleRows(const SaleClosing& rows);
  std::optional<std::string> AppendBookedLines(const std::function<void(db::Database&)>& book,
                                               const std::vector<SaleRecord>& lines, const std::vector<int>& grid_rows,
                                               std::string_view not_booked);
  void UndoOpenSaleRows(const SaleClosing& rows, const std::string& problem);
  bool LeaveStillDue(SaleClosing& rows, basic::Currency amount, const std::string& media_field);
  bool CloseWithoutChange(SaleClosing& rows, const NoChangeClose& close);
  void AddClosingRow(SaleClosing& rows, const std::string& description, const std::string& price,
                     std::int16_t info_flag);
  bool ConfirmTender(const std::string& prompt);
  void CloseCashSale(CashTender& tender);
  void WriteCashClosingRows(CashTender& tender, SaleClosing& closing);
  void WriteSignRows(SaleClosing& closing, bool short_date);
  // Receipt numbers (tender/receipt_numbers_of_day.cpp).
  int NextReceiptNumberOfDay(int stored);
  bool JournalHoldsReceipts(int first, int last);
  void CarryReceiptNumberPastJournal();
  void ShowChange(const CashTender& tender);
  void SetClosingRow(std::int16_t row, const std::string& description, const std::string& price);
  void ScrollToCurrentRow();
  void ShowAmountDisplay(const std::string& word, const std::string& amount);
  void ReturnToFirstKeyPage();
  std::optional<std::string> ReadSaleBeforeRows(ClosePosting& posting, SaleFileContents& sale);
  bool CloseFitsTotals(const ClosingBookings& bookings, const SaleFileContents& sale, ClosePosting& posting);
  bool AppendClosingRows(const SaleClosing& closing, std::string& written);
  bool ClosingRowLines(const SaleClosing& closing, std::vector<SaleRecord>& lines, std::vector<int>& shown_rows);
  bool RefuseCloseSaleOpen(const SaleClosing& closing, const std::string& message);
  void ClearClosingRows(const SaleClosing& closing);
  bool BookClose(const ClosingBookings& bookings, const std::vector<SaleRecord>& sale_lines, const CloseKey& key,
                 ClosePosting& posting);
  void BookCloseParts(const ClosingBookings& bookings, const std::vector<SaleRecord>& sale_lines, const CloseKey& key,
                      CloseParts done, ClosePosting& posting);
  SalePostings CommitClosePosting(const ClosingBookings& bookings, const std::vector<SaleRecord>& sale_lines,
                                  const CloseKey& key, ClosePosting& posting);
  void PrintReceiptsOrKickDrawer(const SaleClosing& closing);
  void KickCashDrawer();
  void FailClose(const std::string& reason);
  // Setting a booked close aside (tender/booked_close_aside.cpp).
  // `read_sale`: the closed sale's bytes where SALE.NEW could not be read
  // back; nothing: read from SALE.NEW.
  std::optional<std::string> SetBookedCloseAside(const ClosedSaleFiles& files, const SaleFilesFailure& failure,
                                                 const std::vector<OwedLines>& owed, int receipt_number,
                                                 const std::string& said, bool& held,
                                                 const std::optional<std::string>& read_sale = std::nullopt);
  std::optional<std::string> SetUnreadCloseAside(int receipt_number, const SaleReadBack& read_back,
                                                 const std::optional<OwedByClose>& owed, bool& held);
  bool DoSetAsideWork(const ClosedSaleFiles& files, bool sale_unread = false);
  // A removal of SALE.NEW left waiting by a key that could not read it back,
  // done before a sale's first line goes there.
  void FinishSaleFileRemovalLeft();
  // Lines a close owes to other files (tender/close_owed_lines.cpp).
  std::optional<OwedByClose> WriteClosingFileLine(const ClosingFileLine& file_line);
  std::optional<OwedByClose> FileAccountSaleOrOwe(const AccountBooking& account, const std::vector<SaleRecord>& sale,
                                                  bool completing);
  void RecordWorkOfSetAsideCloses();
  void ForgetMarksWithoutRecords();
  void TellOfWorkNotWaitingOnCloses(const std::vector<std::string>& problems);
  void TellOfRefusedRecord(const FoundSetAsideRecord& record);
  std::vector<TenderWord> TenderWords() const;
  // Called after each step of a close; tests stop the program here.
  virtual void AfterCloseStep(CloseStep step) { (void)step; }

  // Steps of the sale posting.
  SalePostings PostSaleLines(const std::vector<SaleRecord>& records);
  SalePostings PostingOfPostedSale(const std::vector<SaleRecord>& records);
  std::size_t PostSaleLine(const std::vector<SaleRecord>& records, std::size_t index, SalePostings& postings);
  void NotePosting(PostingNote note);
  void PostGroupTotal(std::string_view table, std::int16_t group, const PostedLine& line,
                      std::string_view missing_message);
