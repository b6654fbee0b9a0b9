// The keys of the counter the every-key test presses, each with what the
// program did before it and with its rules: the books the rules give
// before the key and what the key done once adds (tests/every_key/
// key_effects.h). The shop: BURGER 101 at 45 (40 at level 2, VAT), CHIPS
// 102 at 12.50 (no VAT), LARGE BURGER 1005 at 50 (a BURGER key's first
// modifier), VAT 14 %, receipts from 1, take-away at level 2, accounts on.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/counter_program.h"
#include "tests/every_key/key_effects.h"

namespace every_key {

using counter_test::Program;
using counter_test::Ring;
using counter_test::Typed;

// ---------------------------------------------------------------------------
// The keys' rules, as the model states them.

constexpr const char* kJournal = "jnl/5032026.txt";
inline const std::string kVatLine = Line("0", "VAT", "0", kAnyAmount);
inline const std::string kItemsLine = Line("0", "ITEMS", "0", "-?[0-9]+");
// "#" POS number, the clerk's name, the date and the time.
inline std::string SignOff(const std::string& clerk = "1") {
  return Line("-1", "#[0-9]{3}  [^\"]*  [0-9/]+  [0-9]{2}:[0-9]{2}:[0-9]{2}", "0", "0", clerk);
}
inline std::string ReceiptNumberLine(int number) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%05d", number);
  return Line("-1", std::string(35, ' ') + digits, "0", "0");
}

// An item rung at quantity 1 (negative for a VOID or REFUND): its line and
// the running VAT and ITEMS lines.
inline void Item(Books& b, const std::string& code, const std::string& name, double quantity, double price) {
  b.Open().insert(b.Open().end(),
                  {Line(code, name, Number(quantity), Number(quantity * price)), kVatLine, kItemsLine});
}
inline void Burger(Books& b) { Item(b, "101", "BURGER", 1, 45); }
inline void Voided(Books& b, const char* word, const std::string& code, const std::string& name, double price) {
  b.Open().push_back(Line("-1", word, "0", "0"));
  Item(b, code, name, -1, price);
  const std::string figure = std::string(word) == "VOID" ? "void" : "refund";
  b.Add(figure + "count", 1);
  b.Add(figure + "total", -price);
}
inline void TwoBurgersOneVoided(Books& b) {
  Burger(b);
  Burger(b);
  Voided(b, "VOID", "101", "BURGER", 45);
  Voided(b, "REFUND", "102", "CHIPS", 12.5);
}
inline void PayOutArmed(Books& b) { b.Open().push_back(Line("-1", "PAY OUT", "0", "0")); }
inline void Nothing(Books&) {}

// A product line posted at a close: sold at its level, out of stock.
inline void Posted(Books& b, int product, double quantity, double amount, int level = 1) {
  b.Sold(product, level == 1 ? "qty_sold_P1" : "qty_sold_P2", quantity);
  b.Sold(product, level == 1 ? "sales_today" : "sales_today_p2", amount);
  b.Sold(product, "soh", -quantity);
}

// The sale file closed: its lines (and `closing`) to the day journal, SALE.OLD
// and the receipt copy of `receipt`.
inline void Filed(Books& b, const std::vector<std::string>& closing, int receipt) {
  std::vector<std::string> sale = *b.sale_new;
  sale.insert(sale.end(), closing.begin(), closing.end());
  b.sale_new.reset();
  b.Append(kJournal, sale);
  b.files["sale.old"] = sale;
  b.files["receipt/" + std::to_string(receipt) + ".txt"] = sale;
  b.Add("receipt_number", 1);
}
// The close of a tendered sale: the rows of the full close, the takings in
// `field` and the clerk's, the VAT, and the receipt. Receipt 1 is the
// day's first.
inline void Closed(Books& b, const std::string& field, const std::string& word, double due, double vat, int items,
            bool total_row) {
  std::vector<std::string> rows;
  if (total_row) rows.push_back(Line("0", "TOTAL", "0", Number(due)));
  rows.push_back(Line("0", word, "0", Number(due)));
  rows.push_back(Line("0", "CHANGE", "0", "0"));
  rows.push_back(Line("0", "Vat Incl", "0", Number(vat)));
  rows.push_back(Line("0", "Item Count", "0", std::to_string(items)));
  rows.push_back(ReceiptNumberLine(1));
  rows.push_back(SignOff());
  Filed(b, rows, 1);
  b.Add(field, due);
  b.Add("clerk_total", due);
  b.Add("vat_total", vat);
}
constexpr double kBurgerVat = 5.53;  // 45 - 45 / 1.14, booked in cents

struct Key {
  const char* name;
  std::function<void(Program&)> before;  // what the program did before the key
  std::function<void(Program&)> press;
  std::function<void(Books&)> stood;     // the rules' books before the key
  std::function<void(Books&)> done;      // what the key done once adds
  const char* folder_at = nullptr;       // a folder stands at this name of the data directory
  // A start may leave parts it did still listed among the waiting ones
  // (they are found done when the way clears): the books are compared
  // once the folder is gone and a start has run.
  bool compared_once_the_way_clears = false;
  // A fault of the key found and not mended yet: a run that finds a third
  // state is skipped, naming it, rather than failed.
  const char* fault_left = nullptr;
};

inline void RingBurger(Program& p) { Ring(p, "101"); }
inline void RingTwoBurgersOneVoided(Program& p) {
  Ring(p, "101");
  Ring(p, "101");
  p.form.Command6_Click();
  Ring(p, "101");
  p.form.Refund1_Click();
  Ring(p, "102");
}
inline void DoNothing(Program&) {}
inline void ArmPayOut(Program& p) {
  p.form.PO_Click();
  p.form.info.SetText("12.5");
  p.form.PO_Click();
  p.form.Text1.SetText("MILK");
}
// The grid's row of the first item, its PRICE cell current.
inline void PickFirstRow(Program& p) {
  p.form.grid.SetRow(1);
  p.form.grid.SetCol(3);
}
// SUB TOTAL: its row is the one a discount then applies to.
inline void BurgerSubtotal(Program& p) {
  RingBurger(p);
  p.form.Command10_Click();
}
inline void BurgerSubtotalBooks(Books& b) {
  Burger(b);
  b.Open().push_back(Line("0", "SUBTOTAL", "0", "45"));
}
inline void Percent(Program& p, const char* percentage) {
  p.form.Text5.SetText(percentage);
  p.form.Command48_Click();
}
inline void Rands(Program& p, const char* rands) {
  p.form.grid.SetCol(3);
  p.form.Text5.SetText(rands);
  p.form.disc3_Click();
}
inline void TextLine(Program& p) {
  p.form.Command24_Click();
  p.form.Text1.SetText("NO ONION");
  p.form.keyboard_Click(38);  // ENTER
}
// The sale parked on this till's own storage, and recalled by its name.
inline void Park(Program& p) {
  p.form.Frame5.SetVisible(true);
  p.form.Text5.SetText("");
  p.form.storage_Click();
}
inline void Recall(Program& p) {
  p.form.Frame5.SetVisible(true);
  p.form.Text5.SetText("11");
  p.form.storage_Click();
}
inline void OpenAccountFive(Program& p) {
  p.form.Command14_Click();
  p.form.Command1_Click(4);
  p.form.Text1.SetText("ANNA");
  p.form.keyboard_Click(38);  // ENTER
}
inline void BurgerOnAccount(Program& p) {
  OpenAccountFive(p);
  Ring(p, "101");
}
// The account saved and opened again with its balance brought forward;
// then its bill printed, and opened again to be paid.
inline void ReopenAccountFive(Program& p) {
  p.form.Command14_Click();
  p.form.Command1_Click(4);
}
inline void SavedBurgerOnAccount(Program& p) {
  BurgerOnAccount(p);
  p.form.Command27_Click();
  ReopenAccountFive(p);
}
inline void BilledBurgerOnAccount(Program& p) {
  SavedBurgerOnAccount(p);
  p.form.Command11_Click();
  ReopenAccountFive(p);
}

// Account 5 opened for ANNA, and a BURGER rung on it.
inline void OpenedAccountBooks(Books& b) {
  b.Open().push_back(Line("-1", Literal("TAB 5 OPENED...(ANNA)"), "0", "0"));
  b.Account(5, "active", -1);
}
inline void BurgerOnAccountBooks(Books& b) {
  OpenedAccountBooks(b);
  Burger(b);
}
// The closing rows of an account's sale, its new balance on the account
// and in the media's account total, its VAT.
inline std::vector<std::string> AccountClosingRows(Books& b, double balance, double vat, int items, int receipt = 1) {
  b.Account(5, "Tab_Total", balance);
  b.Add("account", balance);
  b.Add("vat_total", vat);
  return {Line("0", "NEW BALANCE", "0", Number(balance)), Line("-1", "Sign_{29}", "0", "0"),
          Line("0", "Vat Incl", "0", Number(vat)), Line("0", "Item Count", "0", std::to_string(items)),
          ReceiptNumberLine(receipt), SignOff()};
}
// The account saved, and opened again with its balance brought forward;
// then billed and opened again.
inline void ReopenedAccountLines(Books& b) {
  b.Open().insert(b.Open().end(),
                  {Line("-1", Literal("TAB 5 OPENED...(ANNA)"), "0", "0"), Line("0", "Balance B/F\\.\\.\\.", "0", "45")});
}
inline void AccountSaleFiled(Books& b, const std::vector<std::string>& rows);
inline void SavedAccountBooks(Books& b) {
  BurgerOnAccountBooks(b);
  AccountSaleFiled(b, AccountClosingRows(b, 45, kBurgerVat, 1));
  ReopenedAccountLines(b);
}
inline void BilledAccountBooks(Books& b) {
  SavedAccountBooks(b);
  std::vector<std::string> bill = *b.sale_new;
  bill.insert(bill.end(), {Line("0", "NEW BALANCE", "0", "45"), Line("-1", "Sign_{29}", "0", "0"),
                           Line("0", "Vat Incl", "0", "0"), Line("0", "Item Count", "0", "0"), ReceiptNumberLine(2),
                           SignOff()});
  b.sale_new.reset();
  b.files["sale.old"] = bill;
  b.files["receipt/2.txt"] = bill;
  b.files["tab/tab5.bil"] = bill;
  b.Account(5, "bill_prnt", -1);
  ReopenedAccountLines(b);
}
// A saved or settled account's sale: filed and posted as a close is, and
// its lines on the account's file and the day's account journal.
inline void AccountSaleFiled(Books& b, const std::vector<std::string>& rows) {
  Filed(b, rows, 1);
  b.Append("tab/tab5.new", b.files["sale.old"]);
  b.Append("tab/5032026.txt", b.files["sale.old"]);
  Posted(b, 101, 1, 45);
}

inline const Key kKeys[] = {
    {"an item", RingBurger, RingBurger, Burger, Burger},
    {"VOID", RingTwoBurgersOneVoided, [](Program& p) { p.form.Command6_Click(); Ring(p, "101"); },
     TwoBurgersOneVoided, [](Books& b) { Voided(b, "VOID", "101", "BURGER", 45); }},
    {"REFUND", RingBurger, [](Program& p) { p.form.Refund1_Click(); Ring(p, "102"); }, Burger,
     [](Books& b) { Voided(b, "REFUND", "102", "CHIPS", 12.5); }},
    {"a quantity REFUND", RingBurger,
     [](Program& p) {
       Typed(p, "2", &Form1::Command4_Click);
       p.form.Refund1_Click();
       Ring(p, "102");
     },
     Burger,
     [](Books& b) {
       b.Open().insert(b.Open().end(), {Line("-1", "REFUND", "0", "0"), Line("102", "2 +X +CHIPS", "-2", "0"),
                                        Line("0", "@  12\\.50", "0", "-25"), kVatLine, kItemsLine});
       b.Add("refundcount", 1);
       b.Add("refundtotal", -25);
     }},
    {"a plain quantity", RingBurger,
     [](Program& p) {
       Typed(p, "3", &Form1::Command4_Click);
       Ring(p, "101");
     },
     Burger,
     [](Books& b) {
       b.Open().insert(b.Open().end(), {Line("101", "3 +X +BURGER", "3", "0"), Line("0", "@  45\\.00", "0", "135"),
                                        kVatLine, kItemsLine});
     }},
    {"CORR", RingBurger, [](Program& p) { p.form.Correction_Click(); }, Burger,
     [](Books& b) {
       // The running ITEMS line too, as every line that changes the count
       // writes it, so that a start reads the count back from the file.
       b.Open().insert(b.Open().end(),
                       {Line("-1", "CORRECTION", "0", "0"), Line("101", "BURGER", "-1", "-45"), kVatLine, kItemsLine});
     }},
    {"a percentage discount on a line", RingBurger,
     [](Program& p) {
       PickFirstRow(p);
       Percent(p, "10");
     },
     Burger,
     [](Books& b) {
       b.Open().insert(b.Open().end(), {Line("-3", "Discount 10%", "0", "-4.5", "0"), Line("0", "VAT", "0", kAnyAmount, "0")});
     }},
    {"a rand discount on a line", RingBurger,
     [](Program& p) {
       PickFirstRow(p);
       Rands(p, "5");
     },
     Burger,
     [](Books& b) {
       b.Open().insert(b.Open().end(), {Line("-3", "Discount 5\\.00", "0", "-5", "0"), Line("0", "VAT", "0", kAnyAmount, "0")});
     }},
    {"a percentage discount on the sale", BurgerSubtotal, [](Program& p) { Percent(p, "10"); }, BurgerSubtotalBooks,
     [](Books& b) {
       b.Open().insert(b.Open().end(), {Line("-3", "Discount 10%", "0", "-4.5", "0"), Line("0", "VAT", "0", kAnyAmount, "0")});
     }},
    {"a rand discount on the sale", BurgerSubtotal, [](Program& p) { Rands(p, "5"); }, BurgerSubtotalBooks,
     [](Books& b) {
       b.Open().insert(b.Open().end(), {Line("-3", "Discount 5\\.00", "0", "-5", "0"), Line("0", "VAT", "0", kAnyAmount, "0")});
     }},
    {"PRICE O/R", RingBurger,
     [](Program& p) {
       Typed(p, "39.99", &Form1::Command25_Click);
       Ring(p, "101");
     },
     Burger, [](Books& b) { Item(b, "101", "BURGER\\[O/R\\]", 1, 39.99); }},
    {"TEXT", RingBurger, TextLine, Burger,
     [](Books& b) { b.Open().push_back(Line("-2", "\\*\\*\\*NO ONION\\*\\*\\*", "0", "0")); }},
    {"a modifier", RingBurger,
     [](Program& p) {
       p.form.Command12_Click(0);
       p.form.Command1_Click(4);
     },
     Burger, [](Books& b) { Item(b, "1005", "LARGE BURGER", 1, 50); }},
    // The level keys write the level the open sale is held at; the item
    // after them is the key.
    {"an item after PRICE SHIFT", [](Program& p) { RingBurger(p); p.form.Command20_Click(); }, RingBurger, Burger,
     [](Books& b) { Item(b, "101", "BURGER\\[P2\\]", 1, 40); }},
    {"an item after TAKE AWAY", [](Program& p) { RingBurger(p); p.form.Command37_Click(); }, RingBurger, Burger,
     [](Books& b) { Item(b, "101", "BURGER", 1, 40); }},
    {"TIP", RingBurger, [](Program& p) { Typed(p, "2", &Form1::tip_Click); }, Burger,
     [](Books& b) {
       b.Open().insert(b.Open().end(), {Line("0", "TIP", "0", "2"), Line("0", "SUBTOTAL", "0", "47")});
       b.Tip(2);
     }},
    {"a part payment in cash", RingBurger, [](Program& p) { Typed(p, "20", &Form1::Cash_Click); }, Burger,
     [](Books& b) {
       b.Open().insert(b.Open().end(), {Line("0", "CASH", "0", "20"), Line("0", "STILL DUE", "0", "25")});
       b.Add("Cash", 20);
       b.Add("clerk_total", 20);
     }},
    {"a close in cash", RingTwoBurgersOneVoided, [](Program& p) { Typed(p, "", &Form1::Cash_Click); },
     TwoBurgersOneVoided,
     [](Books& b) {
       Closed(b, "Cash", "CASH", 32.5, kBurgerVat, 0, true);
       Posted(b, 101, 1, 45);
       Posted(b, 102, -1, -12.5);
     }},
    {"a close by card", RingBurger, [](Program& p) { Typed(p, "", &Form1::CreditCard_Click); }, Burger,
     [](Books& b) {
       Closed(b, "credit_card", "CARD", 45, kBurgerVat, 1, false);
       Posted(b, 101, 1, 45);
     }},
    {"a close by EFT", RingBurger, [](Program& p) { Typed(p, "", &Form1::EFT_Click); }, Burger,
     [](Books& b) {
       Closed(b, "EFT", "EFT", 45, kBurgerVat, 1, false);
       Posted(b, 101, 1, 45);
     }},
    {"a close by voucher", RingBurger, [](Program& p) { Typed(p, "", &Form1::Voucher_Click); }, Burger,
     [](Books& b) {
       b.Open().push_back(Line("-1", "VOUCHER REF:  .*", "0", "0"));
       Closed(b, "other_media", "VOUCHER", 45, kBurgerVat, 1, false);
       Posted(b, 101, 1, 45);
     }},
    {"Cancel Sale", RingTwoBurgersOneVoided, [](Program& p) { p.form.CancelSale_Click(); }, TwoBurgersOneVoided,
     [](Books& b) {
       b.Open().insert(b.Open().end(), {Line("0", "Item Count", "0", "0", "0"),
                                        Line("-1", " +" + Literal("*** SALE CANCELLED ***"), "0", "0", "0"),
                                        SignOff("0")});
       b.Append(kJournal, *b.sale_new);
       b.sale_new.reset();
       b.Add("voidcount", -1);
       b.Add("voidtotal", 45);
       b.Add("refundcount", -1);
       b.Add("refundtotal", 12.5);
     }},
    {"NO SALE", DoNothing, [](Program& p) { p.form.Command9_Click(); }, Nothing,
     [](Books& b) {
       b.Append(kJournal, {Line("-1", "NO SALE", "0", "0")});
       b.files["sale.old"] = {Line("-1", "NO SALE", "0", "0")};
       b.Add("NoSaleCount", 1);
     }},
    {"a pay out's ENTER", ArmPayOut, [](Program& p) { p.form.CompletePayOut(); }, PayOutArmed,
     [](Books& b) {
       Filed(b, {Line("0", "MILK", "0", "12.5"), ReceiptNumberLine(1), SignOff()}, 1);
       b.Append("reports/po532026.txt", {"\"MILK\",12.5,\"00001\",.*"});
       b.Add("Cash", -12.5);
       b.Add("clerk_total", -12.5);
       b.Add("POcount", 1);
       b.Add("POtotal", 12.5);
     }},
    {"a park", RingBurger, Park, Burger,
     [](Books& b) {
       b.files["storage/11.txt"] = *b.sale_new;
       b.sale_new.reset();
       b.Add("storage_num", 1);
     }},
    {"a recall", [](Program& p) { RingBurger(p); Park(p); }, Recall,
     [](Books& b) {
       Burger(b);
       b.files["storage/11.txt"] = *b.sale_new;
       b.sale_new.reset();
       b.Add("storage_num", 1);
     },
     [](Books& b) {
       b.sale_new = b.files["storage/11.txt"];
       b.files.erase("storage/11.txt");
     }},
    {"OPEN TAB", DoNothing, OpenAccountFive, Nothing, OpenedAccountBooks},
    {"SAVE TAB", BurgerOnAccount, [](Program& p) { p.form.Command27_Click(); }, BurgerOnAccountBooks,
     [](Books& b) { AccountSaleFiled(b, AccountClosingRows(b, 45, kBurgerVat, 1)); }},
    {"the tab bill", SavedBurgerOnAccount, [](Program& p) { p.form.Command11_Click(); }, SavedAccountBooks,
     [](Books& b) {
       // Filed as SALE.OLD, the receipt copy and the account's bill under
       // the next receipt's number, which stays the next receipt's; nothing
       // is posted or journalled.
       std::vector<std::string> bill = *b.sale_new;
       const std::vector<std::string> rows = AccountClosingRows(b, 0, 0, 0, 2);
       bill.insert(bill.end(), rows.begin(), rows.end());
       bill[bill.size() - 6] = Line("0", "NEW BALANCE", "0", "45");
       b.sale_new.reset();
       b.files["sale.old"] = bill;
       b.files["receipt/2.txt"] = bill;
       b.files["tab/tab5.bil"] = bill;
       b.Account(5, "bill_prnt", -1);
     }},
    {"a tab settled in cash", BilledBurgerOnAccount, [](Program& p) { Typed(p, "", &Form1::Cash_Click); },
     BilledAccountBooks,
     [](Books& b) {
       // The account paid off: its balance out of the accounts' total, its
       // files closed, the account free again.
       b.Open().insert(b.Open().end(), {Line("0", "CASH", "0", "45"), Line("0", "CHANGE", "0", "0")});
       std::vector<std::string> sale = *b.sale_new;
       const std::vector<std::string> rows = AccountClosingRows(b, -45, 0, 0, 2);
       sale.insert(sale.end(), rows.begin(), rows.end());
       sale[sale.size() - 6] = Line("0", "NEW BALANCE", "0", "0");
       b.sale_new.reset();
       // The payment that clears the balance appends SALE.OLD as it stands
       // (the bill) to the account's files; the close then appends its own.
       const std::vector<std::string> bill = b.files["sale.old"];
       b.Append("tab/tab5.new", bill);
       b.Append("tab/5032026.txt", bill);
       b.Append(kJournal, sale);
       b.files["sale.old"] = sale;
       b.files["receipt/2.txt"] = sale;
       b.Add("receipt_number", 1);
       std::vector<std::string> visit = b.files["tab/tab5.new"];
       visit.insert(visit.end(), sale.begin(), sale.end());
       b.files.erase("tab/tab5.new");
       b.files.erase("tab/tab5.bil");
       b.files["tab/tab5.old"] = visit;
       b.Append("tab/5032026.txt", sale);
       b.Add("Cash", 45);
       b.Add("clerk_total", 45);
       b.Add("tab_payment", 45);
       b.Account(5, "active", 1);
       b.Account(5, "bill_prnt", 1);
     }},
    {"a pay out's ENTER with a folder at its day's file", ArmPayOut, [](Program& p) { p.form.CompletePayOut(); },
     PayOutArmed,
     [](Books& b) {
       Filed(b, {Line("0", "MILK", "0", "12.5"), ReceiptNumberLine(1), SignOff()}, 1);
       b.Append("reports/po532026.txt", {"\"MILK\",12.5,\"00001\",.*"});
       b.Add("Cash", -12.5);
       b.Add("clerk_total", -12.5);
       b.Add("POcount", 1);
       b.Add("POtotal", 12.5);
     },
     "reports/PO532026.txt", true},
    {"NO SALE with a folder at SALE.OLD", DoNothing, [](Program& p) { p.form.Command9_Click(); }, Nothing,
     [](Books& b) {
       b.Append(kJournal, {Line("-1", "NO SALE", "0", "0")});
       b.files["sale.old"] = {Line("-1", "NO SALE", "0", "0")};
       b.Add("NoSaleCount", 1);
     },
     "SALE.OLD"},
    {"Cancel Sale with a folder at SALE.OLD", RingTwoBurgersOneVoided, [](Program& p) { p.form.CancelSale_Click(); },
     TwoBurgersOneVoided,
     [](Books& b) {
       b.Open().insert(b.Open().end(), {Line("0", "Item Count", "0", "0", "0"),
                                        Line("-1", " +" + Literal("*** SALE CANCELLED ***"), "0", "0", "0"),
                                        SignOff("0")});
       b.Append(kJournal, *b.sale_new);
       b.sale_new.reset();
       b.Add("voidcount", -1);
       b.Add("voidtotal", 45);
       b.Add("refundcount", -1);
       b.Add("refundtotal", 12.5);
     },
     "SALE.OLD"},
    {"a close in cash with a folder at SALE.OLD", RingBurger, [](Program& p) { Typed(p, "", &Form1::Cash_Click); },
     Burger,
     [](Books& b) {
       Closed(b, "Cash", "CASH", 45, kBurgerVat, 1, true);
       Posted(b, 101, 1, 45);
     },
     "SALE.OLD"},
};

}  // namespace every_key
