// Form1's key handlers and the steps other parts of the till call, for tabs,
// tables, rooms and parked sales: declared inside the class by app/form1.h,
// which includes this file in its public part; defined in the files of this
// folder.
#pragma once

  // --- Tabs, tables and rooms (tabs/) ---------------------------------------
  // OPEN TAB: the product keys become the keys of accounts 1..50; SAVE TAB:
  // the open account's sale booked onto it (tabs/open_save_tab_keys.cpp).
  void Command14_Click();
  void Command27_Click();
  // TAB PRINT: the open account's bill, plain or consolidated, then the bill
  // closes the account's sale unposted (tabs/tab_bill.cpp).
  void Command11_Click();
  // The saved lines of TAB<account>.NEW shown below the opening line; writes
  // nothing and books nothing (tabs/tab_file_grid.cpp).
  void LoadTabFileIntoGrid(std::int16_t account);
  // Ends the open account's sale: mode 0 after its bill, 1 settled, 2 saved
  // (tabs/finish_tab_sale.cpp). Saved and settled sales close through
  // CloseSale.
  void FinishTabSale(std::int16_t mode);
  // The bodies of the two bills (tabs/plain_tab_bill.cpp,
  // tabs/consolidated_tab_bill.cpp), of the bill PrepareTabBill read.
  void PrintPlainTabBill(const TabBill& bill);
  void PrintConsolidatedTabBill(const TabBill& bill);

  // --- Parked sales (tabs/) -------------------------------------------------
  // STORAGE: parks the open sale, lists the parked sales (no sale, empty
  // `Text5`) or recalls the one named in `Text5` (tabs/parked_sales.cpp).
  void storage_Click();
  // Enter, or the scanner's closing Ctrl+D, in `Text5` presses STORAGE.
  void Text5_KeyPress(int& key_ascii);
  // A parked sale picked in the list goes into `Text5` without its ".txt".
  void List3_Click();
  void List3_DblClick();
  void List3_KeyDown(int& key_code, int shift);
  // The order slip of the sale parked under `name`, from SALE.NEW, left in
  // the receipt printer's open document (tabs/storage_slip.cpp).
  void PrintStorageSlip(const std::string& name);
  // The same from the parked sale's lines.
  void PrintStorageSlip(const std::string& name, const std::vector<SaleRecord>& records);
  // At the start: a park or a recall that a failure cut short is finished
  // or undone, so the sale is open here or waits in storage, never both,
  // never neither (tabs/storage_completion.cpp).
  void FinishInterruptedStorage();

  // Hand-over to the tab accounts: opens the tab numbered tab_index + 1
  // (tabs/open_tab_account.cpp, built with the tab accounts).
  void OpenTabAccount();
