// Form1's key handlers and the steps other parts of the till call, for the
// reset, the key pages, the recovery, the logon and the guard: declared inside
// the class by app/form1.h, which includes this file in its public part;
// defined in the files of this folder.
#pragma once

  // --- New-sale reset (app/sale_reset.cpp) ---------------------------------
  // Ends the transaction's state and starts the next sale; `keep_clerk` 0
  // lets the clerk-per-sale logoff apply.
  void ResetSaleState(std::uint8_t keep_clerk);
  // Empties the sale grid and writes its headings.
  void ResetSaleGrid();

  // --- Key captions and screen settings (app/button_captions.cpp) ----------
  // Switches keys off and sets their captions from BUTTONS.INF, and applies
  // the timer period, the window caption and the kind of tab keys from
  // CONFIG.INI.
  void ApplyButtonTable();

  // --- Key pages (app/sale_keys.cpp, app/tab_keys.cpp) ----------------------
  // Draws the product keys of the current page (or of the group list), the
  // discount percentages, the modifier captions and the group keys.
  void LoadSaleKeys();
  // Turns the product keys into the fifty tab keys of page 10 (tabs 1..50)
  // or 11 (tabs 51..100).
  void LoadTabKeys(std::uint8_t page);

  // --- Recovery of an interrupted sale (app/sale_recovery.cpp) --------------
  // The last step of the load: SALE.NEW, when there is one, becomes the open
  // sale again, or is set aside when it cannot be a sale.
  void RecoverInterruptedSale();
  // A SALE.NEW that holds its receipt-number line is a close that a failure
  // cut short. It is not reopened as a sale: the close of the sale owns its
  // completion (booked exactly once, files moved), so this is where that
  // work hooks in.
  void CompleteInterruptedClose(const InterruptedSale& sale);

  // --- Clerk logon (app/clerk_logon.cpp) -----------------------------------
  // CLERK ID (also F12): first the clerk number typed in `info`, then the
  // password typed into `Text2` or read from a card.
  void Command23_Click();
  // A card swipe ending in `info` starts the card logon outside a sale and a
  // tab, and is dropped inside one. A swipe or scan shows masked.
  void info_Change();

  // --- Supervisor password guard (app/password_guard.cpp) -------------------
  // A guarded key runs these steps in its own Click handler, at the places
  // its own rules give them:
  //
  //   if (SequenceErrorWhileAnotherKeyWaits(kVoidKey)) return;  // early check keys
  //   const bool asks_password = KeyAsksPassword(kVoidKey);
  //   ... the key's own refusals ...
  //   if (!PasswordGuardLetsThrough(kVoidKey, asks_password)) return;
  //   ... the key's work ...
  //
  // and is wired to its button's Click: the end of a card swipe into the
  // password box re-runs the waiting key through that Click.
  //
  // True (and the press ends) when another key's password is awaited:
  // "Sequence Error...." with that key left waiting.
  bool SequenceErrorWhileAnotherKeyWaits(const GuardedKey& key);
  // The key's BUTTONS.INF password flag, read afresh; no file, no password;
  // a missing or damaged record asks for one.
  bool KeyAsksPassword(const GuardedKey& key) const;
  // Opens the password request at the first press, checks the password at
  // the second (or at the end of a card swipe). True when the key may do its
  // work; its password box is then closed.
  bool PasswordGuardLetsThrough(const GuardedKey& key, bool asks_password);
  // Closes a request's box: `Text2` emptied and hidden with `info` emptied
  // and focused, or `Text5` emptied, focused and unmasked with its prompt
  // hidden. `authorize` is the caller's.
  void CancelPasswordRequest(PasswordBox box);
  // While a password is awaited (a clerk's logon after its number, or a
  // guarded key's request) its masked box gets the focus back, so work that
  // ends by handing the screen back (an exchange pass, the screen active
  // again) never leaves the password to be typed in the clear into `info`.
  // False, with nothing done, when no password is awaited.
  bool FocusAwaitedPasswordBox();
  // The end of a card swipe ("?") in a password box re-runs the waiting key;
  // in `Text2` after an accepted clerk number it logs on by card.
  void Text2_Change();
  void Text5_Change();

  // The refusal of a key that needs a logged-on clerk: `message`, the sale
  // grid and the sale state reset, "ENTER CLERK ID..." selected in `info`.
  // While a logon awaits its password, the logon goes on instead: its masked
  // box keeps the digits typed so far and the focus, `info` its prompt.
  void RefuseForWantOfClerk(std::string_view message);
  bool ReturnToAwaitedLogonPassword();
  // Between an accepted clerk number and its password, with no guarded
  // key's request open: `Text2` holds the logon's password.
  bool LogonAwaitsPassword() const;

  // --- Which keys may act (app/sale_screen_states.h, app/key_states.cpp) -----
  // The state of the sale screen a key finds now, and what it is told from.
  SaleScreenState SaleScreenStateNow() const;
  SaleScreenFacts SaleScreenFactsNow() const;
  // While OPEN TAB waits for an account, a key of `kind` that may not act
  // there is refused with kChooseAccountFirst and nothing written: true, and
  // the press ends; so too while a guarded key waits for its password over
  // it. False in every other state.
  bool RefusedUntilAccountChosen(SaleKeyKind kind);

  // --- Keyboard, scanner and card reader (app/entry_box.cpp) ----------------
  // Enter, or the scanner's closing Ctrl+D, rings up the code in `info`.
  void info_KeyPress(int& key_ascii);

  // --- SETTINGS and REPORTS ---------------------------------------------------
  // Refused during a sale or a tab sale (defined in menus/back_office_keys.cpp:
  // the menus stand above every form they open, this one included).
  void Command13_Click();
  void Command7_Click();
