/*
 * Maps each member of the till's sale state to a name and a reader that turns the member's value
 * into text. SaleStateValueOf searches a fixed table of name and function pairs from the top. The
 * first name that is equal apart from letter case wins, and its reader formats the member through
 * one of five helpers, chosen by the member's kind: flag, whole number, money, single-precision
 * number or text. Only flags are marked as such in the result, so a True or False flag can be told
 * apart from a text member that happens to hold the same letters.
 */
#include "tools/orvex-scenario/sale_state_fields.h"

#include <cstdint>

#include "platform/basic/number_text.h"
#include "platform/forms/element.h"
#include "platform/forms/text_utf8.h"

namespace scenario {
namespace {

// Flags take BoolText's spelling and the is_flag mark; no other helper sets that mark, so a text
// member that holds "True" still counts as text.
SaleStateValue Flag(bool value) { return {forms::BoolText(value), true}; }
// Every whole-number member, whether a count, an index or a code, is converted to std::int64_t on
// the way in, so one NumberText call formats them all.
SaleStateValue Whole(std::int64_t value) { return {basic::NumberText(value)}; }
// Keeps the basic::Currency type, so the call picks NumberText's overload for Currency instead of
// converting the value to a whole number.
SaleStateValue Money(basic::Currency value) { return {basic::NumberText(value)}; }
// Takes a float, so the call picks whichever NumberText overload best matches a float.
SaleStateValue Single(float value) { return {basic::NumberText(value)}; }
// Texts are returned unchanged, with no quoting, trimming or change of case.
SaleStateValue Text(const std::string& value) { return {value}; }

// One table entry: the name a scenario uses and a plain function pointer. Lambdas without captures
// convert to that pointer, which is what lets the table be constexpr.
struct Field {
  // Each view points at a string literal, which lives for the whole program, so it never dangles.
  std::string_view name;
  // Receives the whole state and picks out its own member, so each entry decides both which member
  // it reads and how that member is formatted.
  SaleStateValue (*read)(const SaleState& state);
};

// One line a member, in SaleState's order; a member added there is added here.
constexpr Field kFields[] = {
    {"grid_row", [](const SaleState& s) { return Whole(s.grid_row); }},
    {"balance_due", [](const SaleState& s) { return Money(s.balance_due); }},
    {"sale_active", [](const SaleState& s) { return Flag(s.sale_active); }},
    {"modifier_offset", [](const SaleState& s) { return Whole(s.modifier_offset); }},
    {"last_item_amount", [](const SaleState& s) { return Money(s.last_item_amount); }},
    {"qty_multiplier", [](const SaleState& s) { return Single(s.qty_multiplier); }},
    {"receipts_on", [](const SaleState& s) { return Flag(s.receipts_on); }},
    {"plu_adding", [](const SaleState& s) { return Flag(s.plu_adding); }},
    {"group_adding", [](const SaleState& s) { return Flag(s.group_adding); }},
    {"clerk_adding", [](const SaleState& s) { return Flag(s.clerk_adding); }},
    {"key_colour_index", [](const SaleState& s) { return Whole(s.key_colour_index); }},
    {"key_page", [](const SaleState& s) { return Whole(s.key_page); }},
    {"generic_printer", [](const SaleState& s) { return Flag(s.generic_printer); }},
    {"void_mode", [](const SaleState& s) { return Flag(s.void_mode); }},
    {"refund_mode", [](const SaleState& s) { return Flag(s.refund_mode); }},
    {"last_item_corrected", [](const SaleState& s) { return Flag(s.last_item_corrected); }},
    {"sale_vat", [](const SaleState& s) { return Money(s.sale_vat); }},
    {"sale_item_count", [](const SaleState& s) { return Whole(s.sale_item_count); }},
    {"vat_rate", [](const SaleState& s) { return Money(s.vat_rate); }},
    {"amount_tendered", [](const SaleState& s) { return Flag(s.amount_tendered); }},
    {"pole_display_open", [](const SaleState& s) { return Flag(s.pole_display_open); }},
    {"scale_comm_open", [](const SaleState& s) { return Flag(s.scale_comm_open); }},
    {"pos_number", [](const SaleState& s) { return Whole(s.pos_number); }},
    {"group_search_only", [](const SaleState& s) { return Flag(s.group_search_only); }},
    {"pay_out_mode", [](const SaleState& s) { return Flag(s.pay_out_mode); }},
    {"tab_index", [](const SaleState& s) { return Whole(s.tab_index); }},
    {"tab_keys_shown", [](const SaleState& s) { return Flag(s.tab_keys_shown); }},
    {"tab_bill_printed", [](const SaleState& s) { return Flag(s.tab_bill_printed); }},
    {"tab_open", [](const SaleState& s) { return Flag(s.tab_open); }},
    {"tab_balance_bf", [](const SaleState& s) { return Money(s.tab_balance_bf); }},
    {"cash_declared", [](const SaleState& s) { return Flag(s.cash_declared); }},
    {"price2_in_effect", [](const SaleState& s) { return Flag(s.price2_in_effect); }},
    {"price_shift_mode", [](const SaleState& s) { return Flag(s.price_shift_mode); }},
    {"price_override_armed", [](const SaleState& s) { return Flag(s.price_override_armed); }},
    {"barcode_priced_item", [](const SaleState& s) { return Flag(s.barcode_priced_item); }},
    {"group_list_mode", [](const SaleState& s) { return Flag(s.group_list_mode); }},
    {"text_line_pending", [](const SaleState& s) { return Flag(s.text_line_pending); }},
    {"group_page", [](const SaleState& s) { return Whole(s.group_page); }},
    {"receipt_printer_name", [](const SaleState& s) { return Text(s.receipt_printer_name); }},
    {"day_code", [](const SaleState& s) { return Text(s.day_code); }},
    {"clerk_logged_on", [](const SaleState& s) { return Flag(s.clerk_logged_on); }},
    {"clerk_number", [](const SaleState& s) { return Whole(s.clerk_number); }},
    {"plu_right", [](const SaleState& s) { return Flag(s.plu_right); }},
    {"group_right", [](const SaleState& s) { return Flag(s.group_right); }},
    {"modifier_right", [](const SaleState& s) { return Flag(s.modifier_right); }},
    {"xreport_right", [](const SaleState& s) { return Flag(s.xreport_right); }},
    {"zreport_right", [](const SaleState& s) { return Flag(s.zreport_right); }},
    {"jnl_right", [](const SaleState& s) { return Flag(s.jnl_right); }},
    {"stock_right", [](const SaleState& s) { return Flag(s.stock_right); }},
    {"tab_right", [](const SaleState& s) { return Flag(s.tab_right); }},
    {"consolidate_right", [](const SaleState& s) { return Flag(s.consolidate_right); }},
    {"system_right", [](const SaleState& s) { return Flag(s.system_right); }},
    {"clerk_right", [](const SaleState& s) { return Flag(s.clerk_right); }},
    {"flag_right", [](const SaleState& s) { return Flag(s.flag_right); }},
    {"init_right", [](const SaleState& s) { return Flag(s.init_right); }},
    {"utilities_right", [](const SaleState& s) { return Flag(s.utilities_right); }},
    {"tabs_enabled", [](const SaleState& s) { return Flag(s.tabs_enabled); }},
    {"eat_in_state", [](const SaleState& s) { return Whole(s.eat_in_state); }},
    {"take_away_price2", [](const SaleState& s) { return Flag(s.take_away_price2); }},
    {"paper_58mm", [](const SaleState& s) { return Flag(s.paper_58mm); }},
    {"k_printer", [](const SaleState& s) { return Whole(s.k_printer); }},
    {"clerkcode", [](const SaleState& s) { return Whole(s.clerkcode); }},
    {"login", [](const SaleState& s) { return Whole(s.login); }},
    {"overide", [](const SaleState& s) { return Text(s.overide); }},
    {"scale_price", [](const SaleState& s) { return Text(s.scale_price); }},
    {"authorize", [](const SaleState& s) { return Whole(s.authorize); }},
    {"infoback", [](const SaleState& s) { return Text(s.infoback); }},
    {"prep_counter", [](const SaleState& s) { return Whole(s.prep_counter); }},
    {"xy", [](const SaleState& s) { return Flag(s.xy); }},
    {"tip_active", [](const SaleState& s) { return Flag(s.tip_active); }},
    {"sale_void_amount", [](const SaleState& s) { return Money(s.sale_void_amount); }},
    {"sale_refund_amount", [](const SaleState& s) { return Money(s.sale_refund_amount); }},
    {"sale_void_count", [](const SaleState& s) { return Whole(s.sale_void_count); }},
    {"sale_refund_count", [](const SaleState& s) { return Whole(s.sale_refund_count); }},
    {"open_price_entry", [](const SaleState& s) { return Text(s.open_price_entry); }},
    {"multiplier_line_shown", [](const SaleState& s) { return Flag(s.multiplier_line_shown); }},
};

}  // namespace

// Searches the table from the top on every call, with no index; a name that differs from an entry
// only in letter case, such as "Balance_Due" for "balance_due", still finds it.
std::optional<SaleStateValue> SaleStateValueOf(const SaleState& state, std::string_view name) {
  // kFields is a plain array, so range-for walks it in the order the entries are written, and the
  // first match ends the search.
  for (const Field& field : kFields) {
    // Only the matching entry's reader runs, so one lookup formats exactly one member of the
    // state.
    if (forms::EqualsIgnoringCase(field.name, name)) return field.read(state);
  }
  // A name that matches no entry gives nothing rather than an error, leaving it to the caller to
  // report the unknown name.
  return std::nullopt;
}

}  // namespace scenario
