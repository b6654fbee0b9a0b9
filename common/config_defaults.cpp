/*
 * Holds the default CONFIG.INI blocks as fixed arrays of lines, each paired with a marker in
 * kBlocks, and hands them out in that order as one span.
 */
#include "common/config_defaults.h"

#include <array>

namespace {

// The hint lines are kept exactly as shop files have them, odd blanks and
// spelling included: people compare their files against them.
constexpr std::array<std::string_view, 14> kVoucherBlock = {
    "",
    "[VOUCHER MESSAGES...SET TO NONE IF NOT NEEDED]",
    "VOUCHER_TITLE=VOUCHER",
    "VOUCHER_HEADER1=VOUCHER CAN BE USED FOR IN HOUSE PURCHASES",
    "VOUCHER_HEADER2=NO CHANGE WILL GIVEN IF PURCHASES ARE LESS THAN VOUCHER AMOUNT",
    "VOUCHER_HEADER3=NONE",
    "VOUCHER_HEADER4=NONE",
    "VOUCHER_HEADER5=NONE",
    "VOUCHER_FOOTER1=VALID FOR DATE ISSUED ONLY",
    "VOUCHER_FOOTER2=NONE",
    "VOUCHER_FOOTER3=NONE",
    "VOUCHER_FOOTER4=NONE",
    "VOUCHER_FOOTER5=NONE",
    "ALLOW_EXPIRED_VOUCHER=NO",
};

// The stock and receipt-number settings travel as one block under one marker, with an empty line
// between them inside it.
constexpr std::array<std::string_view, 6> kStockBlock = {
    "[ALLOW SALES IF STOCK LEVELS ARE LESS THAN 0...options are YES/NO]",
    "[Only works for 1 to 1 stock items...not for linked or combo items]",
    "ALLOW_ZERO_STOCK_SALE=YES",
    "",
    "[Allow receipt number to be reset to 1 after Z financial report...options are YES/NO]",
    "RESET_RECEIPT_NO_AFTER_Z=NO",
};

constexpr std::array<std::string_view, 6> kPrintingBlock = {
    "[PRINTING]",
    "A4_PRINTER=NO",
    "NUMBER_OF_RECEIPT_COPIES=1",
    "START_REFERENCE_FOR_SALE=NO",
    "END_REFERENCE_FOR_SALE=NO",
    "PRINT_TAB_SLIPS=YES",
};

constexpr std::array<std::string_view, 3> kRestaurantBlock = {
    "[RESTAURANT]",
    "CONSOLIDATE_BILL=YES",
    "COMPULSORY_SERVICE_CHARGE=0",
};

// A one-line block still gets an empty line put before it when appended.
constexpr std::array<std::string_view, 1> kPriceShiftBlock = {
    "PRICE_SHIFT_FOR_SINGLE_SALE=YES",
};

// FOREIGN_LANGUAGE rides in this block, so a file holding TABLE_FUNCTION but lacking
// FOREIGN_LANGUAGE does not get it added.
constexpr std::array<std::string_view, 4> kTableBlock = {
    "[EITHER ROOM OR TABLE FUNCTION CAN BE SET TO YES...BUT NOT BOTH]",
    "ROOM_FUNCTION=NO",
    "TABLE_FUNCTION=NO",
    "FOREIGN_LANGUAGE=NO",
};

constexpr std::array<std::string_view, 2> kLabelOffsetBlock = {
    "[VALUES FOR LABEL OFFSET MUST BE ANY VALUE FROM 10 to 99 ... 0 TO DISABLE ]",
    "LABEL_OFFSET=0",
};

// Markers are searched for as text in every line, comments included, so any line holding these
// words counts as the block being present.
constexpr std::array<std::string_view, 2> kScanningBlock = {
    "[SCANNING]",
    "ENFORCE SCANNING FOR PRICE BY WEIGHT/LENGTH=NO",
};

constexpr std::array<std::string_view, 2> kSubgroupsBlock = {
    "[PRINT SUBGROUPS....OPTIONS ARE  YES  OR   NO]",
    "PRINT_SUBGROUPS=NO",
};

// TEAR_OFF_ADJ travels with this block and is added only when no line holds PRINT_PLU_NUMBER.
constexpr std::array<std::string_view, 5> kPluNumberBlock = {
    "[PRINT PLU NUMBER ON RECEIPT....OPTIONS ARE  YES  OR   NO]",
    "PRINT_PLU_NUMBER_ON_RECEIPT=NO",
    "",
    "[BARCODE LABEL PRINTER TEAR OFF ADJ....OPTIONS ARE  BETWEEN 320 AND 980 ]",
    "TEAR_OFF_ADJ=320",
};

// The hint line spells LEAVE A LINE with blanks, so it does not match the underscored marker.
constexpr std::array<std::string_view, 2> kLeaveALineBlock = {
    "[LEAVE A LINE AFTER EACH ITEM....OPTIONS ARE  YES  OR   NO]",
    "LEAVE_A_LINE_AFTER_EVERY_ITEM=NO",
};

// Order matters, since each marker is tested against the file plus the blocks already queued; the
// voucher block's own leading empty line gives it two blank lines above once appended.
constexpr std::array<ConfigBlock, 11> kBlocks = {{
    {"VOUCHER_FOOTER", kVoucherBlock},
    {"ALLOW_ZERO_STOCK_SALE", kStockBlock},
    {"A4_PRINTER", kPrintingBlock},
    {"CONSOLIDATE_BILL", kRestaurantBlock},
    {"PRICE_SHIFT_FOR_SINGLE_SALE", kPriceShiftBlock},
    {"TABLE_FUNCTION", kTableBlock},
    {"LABEL_OFFSET", kLabelOffsetBlock},
    {"ENFORCE SCANNING", kScanningBlock},
    {"PRINT_SUBGROUPS", kSubgroupsBlock},
    {"PRINT_PLU_NUMBER", kPluNumberBlock},
    {"LEAVE_A_LINE", kLeaveALineBlock},
}};

}  // namespace

std::span<const ConfigBlock> DefaultConfigBlocks() { return kBlocks; }
