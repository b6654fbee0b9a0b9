// An account's open sale that the start set aside (the sale screen rebuilds
// counter sales only): the clerk is told once, in a box, which account's
// lines were not saved, what they were and where they are kept.
//
// What is still to be told is the file SALE.TELL in the data directory, one
// line a sale set aside: its file's name. It is written before the sale's
// file moves and removed once the box was shown, so a kill between leaves
// the clerk still to be told at the next start, and a told sale is never
// told again. It lives beside the sale's file, so a database put back from a
// copy leaves it right.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/till.h"
#include "common/sale_record.h"
#include "platform/forms/form.h"

std::filesystem::path AccountSaleNoticePath(const files::DataDirectory& data);

// Adds the sale set aside as `kept_as` to what the clerk is still to be
// told. False when that could not be written.
bool RecordAccountSaleNotice(Till& till, const std::filesystem::path& kept_as);

// The boxes still owed: one for each sale set aside whose file is there
// and holds an account's lines.
std::vector<std::string> AccountSaleNotices(Till& till);

// Once the boxes were shown: nothing is told again.
void ForgetAccountSaleNotices(Till& till);

// Each box still owed shown on `form`, then forgotten: each told once.
void TellAccountSalesSetAside(forms::Form& form, Till& till);

// The lines rung on the account in this visit ("COKE  1  12.50"): every
// line shown but the opening line and the balance brought forward.
std::vector<std::string> UnsavedLines(const std::vector<SaleRecord>& sale);

// "TAB 1 (BOB) was open when the till stopped....its lines were not saved
// on the account:", a line for each line rung ("COKE  1  12.50"), and
// "They are kept in the till's data folder as SALE.NEW.20261217-112700".
std::string AccountSaleNoticeText(const std::vector<SaleRecord>& sale, const std::filesystem::path& kept_as);
