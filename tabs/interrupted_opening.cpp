/*
 * Finishes an account opening that SALE.NEW's first line records but the Tabs table does not. Only
 * the row of the account that the line names is taken up, and only if it is not marked active. Its
 * old files are set aside first, with each move logged. Only then is the row marked in use under
 * the line's name. Database errors and set-aside problems come back as the message.
 */
#include "tabs/interrupted_opening.h"

#include "app/sale_recovery.h"
#include "app/till_activity_log.h"
#include "platform/db/db_error.h"
#include "sale/sale_so_far.h"
#include "tabs/tab_files.h"
#include "tabs/tab_kind.h"
#include "tabs/tab_row.h"

std::optional<std::string> FinishAccountOpening(Till& till, const std::vector<SaleRecord>& sale) {
  if (!till.databases_open() || !IsAccountSale(sale)) return std::nullopt;
  const std::string& opening = sale.front().description;
  const int account = AccountOfOpeningLine(opening);
  const std::string number = std::to_string(account);
  try {
    db::Recordset tabs = till.media().OpenRecordset("Tabs");
    if (!FindTabRow(tabs, account) || tabs.Field("active").ToString() == "True") return std::nullopt;
    // A free account starts empty, as at the key.
    const FreeAccountFiles files = SetAsideFilesOfFreeAccount(till.data, account, SetAsideStamp(till.clock.Now()));
    for (const auto& [from, to] : files.set_aside) {
      (void)AppendActivityLog(till, from.filename().string() + " OF FREE ACCOUNT " + number + " SET ASIDE AS " +
                                        to.filename().string() + "  ");
    }
    // Returning here, before the row is marked, leaves the account free.
    if (files.problem) return "The opening of account " + number + " could not be finished: " + *files.problem;
    MarkAccountInUse(tabs, AccountNameOfOpeningLine(opening));
  } catch (const db::DbError& error) {
    return "The opening of account " + number + " could not be finished: " + error.what();
  }
  (void)AppendActivityLog(till, "ACCOUNT " + number + " OPENED FROM ITS OPENING LINE IN SALE.NEW  ");
  return std::nullopt;
}
