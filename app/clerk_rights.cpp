/*
 * Copies a clerk row's access rights into the sale state, or clears them, through one table
 * pairing each field name with the SaleState flag it sets by member pointer; a right added there
 * is both copied and cleared.
 */
#include "app/clerk_rights.h"

#include <array>

namespace {

struct RightField {
  const char* field;
  bool SaleState::*right;
};

// In the order the logon copies them.
constexpr std::array<RightField, 14> kRights = {{
    {"plu_access", &SaleState::plu_right},
    {"group_access", &SaleState::group_right},
    {"modifier_access", &SaleState::modifier_right},
    {"xreport_access", &SaleState::xreport_right},
    {"zreport_access", &SaleState::zreport_right},
    {"system_access", &SaleState::system_right},
    {"clerk_access", &SaleState::clerk_right},
    {"flag_access", &SaleState::flag_right},
    {"init_access", &SaleState::init_right},
    {"jnl_access", &SaleState::jnl_right},
    {"stock_access", &SaleState::stock_right},
    {"tab_access", &SaleState::tab_right},
    {"consolidate_access", &SaleState::consolidate_right},
    {"utilities_access", &SaleState::utilities_right},
}};

}  // namespace

void CopyClerkRights(const db::Recordset& clerk, SaleState& state) {
  // Any text but exactly "True" leaves the right off, and each of the 14 flags is written, so none
  // stays from an earlier clerk.
  for (const RightField& right : kRights) state.*right.right = clerk.Field(right.field).ToString() == "True";
}

void ClearClerkRights(SaleState& state) {
  state.clerk_logged_on = false;
  for (const RightField& right : kRights) state.*right.right = false;
}
