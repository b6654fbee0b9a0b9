#include "app/form1.h"

Form1::Form1(forms::Application& app, Till& till) : Form(app, "Form1"), till_(&till) {
  SetDesignValues();
}

void Form1::SetDesignValues() {
  SetTag(kVersionTag);
  SetKeyPreview(true);
  grid.SetFixedCols(0);
  Timer1.SetInterval(5000);

  Correction.SetCaption("CORR");
  Command6.SetCaption("VOID");
  Refund1.SetCaption("REFUND");
  Command8.SetCaption("PLU");
  buffprint.SetCaption("BUFFER PRINT");
  Command20.SetCaption("PRICE SHIFT ");
  Command20.SetTag("0");
  CancelSale.SetCaption("Cancel Sale");
  Command24.SetCaption("TEXT");
  Command9.SetCaption(" NO  SALE");
  PO.SetCaption("PO");
  Command11.SetCaption("TAB PRINT ");
  Voucher.SetCaption("VOUCHER");
  CreditCard.SetCaption("CREDIT CARD");
  Cash.SetCaption("CASH");
  Command14.SetCaption("OPEN TAB");
  Command27.SetCaption("SAVE TAB");
  Command25.SetCaption("PRICE O/R");
  EFT.SetCaption("EFT");
  tip.SetCaption("TIP");
  Command10.SetCaption("SUB TOTAL");
  Command23.SetCaption("  CLERK   ID");
  Command19.SetCaption("PLU SEARCH");
  Command3.SetCaption("CLEAR");
  Command18.SetCaption("FUNCTION");

  Frame3.SetCaption("SELECT OPTION");
  Command36.SetCaption("EAT IN");
  Command37.SetCaption("TAKE AWAY");
  Command36.SetContainer(Frame3);
  Command37.SetContainer(Frame3);

  Frame5.SetCaption("Function Keys");
  Frame5.SetVisible(false);
  Command48.SetCaption("    %   Discount");
  disc1.SetCaption("%DISC1");
  disc1.SetTag("5");
  disc2.SetCaption("%DISC2");
  disc2.SetTag("10");
  disc3.SetCaption("Rand Discount");
  storage.SetCaption("STORAGE");
  Text5.SetTag("0");
  for (forms::Control* control : {static_cast<forms::Control*>(&Command48), static_cast<forms::Control*>(&disc1),
                                  static_cast<forms::Control*>(&disc2), static_cast<forms::Control*>(&disc3),
                                  static_cast<forms::Control*>(&Text5), static_cast<forms::Control*>(&storage)}) {
    control->SetContainer(Frame5);
  }
}
