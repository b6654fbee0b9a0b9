// The product editor (PLU MAINTENANCE): one product of the Products table at
// a time in boxes, check boxes and lists; stepping through the products, a
// new product with the lowest free number, SAVE with its checks, the change
// log and the printed stock amendment, DELETE, the production deduction over
// links, the search list by name, and on the master till the transfer of
// every change to the other tills at EXIT.
//
// Its handlers live one topic a file in catalogue/: plu_form.cpp (opening,
// showing a product, rights, switches, ADD NEW PLU, NEXT, PREVIOUS),
// plu_field_entry.cpp (the Enter keys of the boxes), plu_search.cpp,
// plu_save.cpp, stock_amendment.cpp, plu_transfer.cpp (staging and EXIT),
// plu_delete.cpp and production_stock.cpp.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/till.h"
#include "platform/basic/currency.h"
#include "platform/db/recordset.h"
#include "platform/forms/forms.h"

class PLU : public forms::Form {
 public:
  static constexpr int kDesignWidth = 15360;
  static constexpr int kDesignHeight = 11520;

  PLU(forms::Application& app, Till& till);

  // The PLU number last shown; SAVE keeps an existing product's number.
  double var1 = 0;
  // The shown product's cost, prices and stock, for the change log.
  basic::Currency cp;
  basic::Currency p1;
  basic::Currency p2;
  float stock_on_hand = 0;
  // A product was saved or deleted in this visit: EXIT sends the staged files.
  bool plu_change = false;
  // A stock amendment confirmation is open on the printer; EXIT ends it.
  bool stock_change = false;

  // --- Controls, as they stand on the form ---
  forms::Label Label1{*this, "Label1"};  // PLU NUMBER
  forms::TextBox Text1{*this, "Text1"};
  forms::Label Label2{*this, "Label2"};  // PLU NAME
  forms::TextBox Text2{*this, "Text2"};
  forms::Label Label3{*this, "Label3"};  // MAIN GROUP
  forms::ComboBox Combo1{*this, "Combo1"};
  forms::Label Label4{*this, "Label4"};  // SUB GROUP
  forms::ComboBox Combo7{*this, "Combo7"};
  forms::Label Label5{*this, "Label5"};  // COST PRICE (EXCL VAT)
  forms::TextBox Text4{*this, "Text4"};
  forms::Label Label6{*this, "Label6"};  // PRICE 1
  forms::TextBox Text5{*this, "Text5"};
  forms::Label gp_1{*this, "gp_1"};
  forms::TextBox GP1{*this, "GP1"};
  forms::Label Label7{*this, "Label7"};  // PRICE2
  forms::TextBox Text6{*this, "Text6"};
  forms::Label gp_2{*this, "gp_2"};
  forms::TextBox GP2{*this, "GP2"};
  forms::Label Label8{*this, "Label8"};  // STOCK LINK
  forms::TextBox stklink{*this, "stklink"};
  forms::Label Label9{*this, "Label9"};  // QTY TO DEDUCT
  forms::TextBox subtract{*this, "subtract"};
  forms::Label Label10{*this, "Label10"};  // Stock Adjustment
  forms::TextBox Text3{*this, "Text3"};
  forms::Label Label11{*this, "Label11"};  // Units
  forms::TextBox Text7{*this, "Text7"};
  forms::Label Label12{*this, "Label12"};  // Sub Units
  forms::Label Label13{*this, "Label13"};  // STOCK RATIO
  forms::TextBox Text17{*this, "Text17"};
  forms::Label Label14{*this, "Label14"};  // Unit  =
  forms::TextBox Text18{*this, "Text18"};
  forms::Label Label15{*this, "Label15"};  // Sub Units
  forms::Label Label16{*this, "Label16"};  // STOCK ON HAND
  forms::Label Label36{*this, "Label36"};
  forms::Label Label25{*this, "Label25"};

  forms::CheckBox PRESET{*this, "PRESET"};
  forms::CheckBox VAT{*this, "VAT"};
  forms::CheckBox stkchkbox{*this, "stkchkbox"};
  forms::CheckBox reference{*this, "reference"};
  forms::CheckBox Scale_used{*this, "Scale_used"};
  forms::CheckBox scale_check{*this, "scale_check"};
  forms::TextBox Text14{*this, "Text14"};
  forms::Label Label17{*this, "Label17"};  // Units (of Text14)
  forms::Frame Frame4{*this, "Frame4"};    // Barcode Type
  forms::Label Label20{*this, "Label20"};  // Embedded Code
  forms::OptionButton Price_option{*this, "Price_option"};
  forms::OptionButton Weight_option{*this, "Weight_option"};

  forms::Frame Frame1{*this, "Frame1"};  // Kitchen Printer
  forms::OptionButton Option1{*this, "Option1"};
  forms::OptionButton Option2{*this, "Option2"};
  forms::OptionButton Option3{*this, "Option3"};
  forms::OptionButton Option4{*this, "Option4"};
  forms::OptionButton Option5{*this, "Option5"};
  forms::OptionButton Option6{*this, "Option6"};

  forms::Label Label18{*this, "Label18"};  // SELECT COOKING INSTRUCTION
  forms::ComboBox Combo3{*this, "Combo3"};
  forms::ComboBox Combo4{*this, "Combo4"};
  forms::ComboBox Combo5{*this, "Combo5"};
  forms::ComboBox Combo6{*this, "Combo6"};

  forms::Label Label19{*this, "Label19"};  // IMAGE FILE
  forms::ComboBox Combo2{*this, "Combo2"};
  forms::CommandButton BUTTON_COL{*this, "BUTTON_COL"};

  forms::CheckBox Check1{*this, "Check1"};
  forms::Label Label21{*this, "Label21"};  // Enable PLU Report Breakdown
  forms::Frame Frame2{*this, "Frame2"};    // PLU Report Breakdown
  forms::Label Label22{*this, "Label22"};  // Description
  forms::Label Label23{*this, "Label23"};  // Sub Unit
  forms::TextBox Text9{*this, "Text9"};
  forms::TextBox Text10{*this, "Text10"};
  forms::TextBox Text11{*this, "Text11"};
  forms::TextBox Text12{*this, "Text12"};
  forms::TextBox Text13{*this, "Text13"};
  forms::TextBox unit1{*this, "unit1"};
  forms::TextBox unit2{*this, "unit2"};
  forms::TextBox unit3{*this, "unit3"};
  forms::TextBox unit4{*this, "unit4"};
  forms::TextBox unit5{*this, "unit5"};
  forms::Label Label24{*this, "Label24"};  // sub units to be from lowest to highest

  forms::CheckBox Check2{*this, "Check2"};
  forms::OptionButton Option7{*this, "Option7"};
  forms::Label Label44{*this, "Label44"};  // Combo PLU
  forms::OptionButton Option8{*this, "Option8"};
  forms::Label Label46{*this, "Label46"};  // Production Item
  forms::Frame Frame3{*this, "Frame3"};
  forms::TextBox combo_plu1{*this, "combo_plu1"};
  forms::TextBox combo_plu2{*this, "combo_plu2"};
  forms::TextBox combo_plu3{*this, "combo_plu3"};
  forms::TextBox combo_plu4{*this, "combo_plu4"};
  forms::TextBox combo_plu5{*this, "combo_plu5"};
  forms::TextBox combo_plu6{*this, "combo_plu6"};
  forms::ControlArray<forms::Label> minus_label{*this, "minus_label", {{1, 6}}};
  forms::TextBox combo_qty1{*this, "combo_qty1"};
  forms::TextBox combo_qty2{*this, "combo_qty2"};
  forms::TextBox combo_qty3{*this, "combo_qty3"};
  forms::TextBox combo_qty4{*this, "combo_qty4"};
  forms::TextBox combo_qty5{*this, "combo_qty5"};
  forms::TextBox combo_qty6{*this, "combo_qty6"};

  forms::Frame Frame7{*this, "Frame7"};  // Print Barcode Label
  forms::OptionButton Option9{*this, "Option9"};
  forms::OptionButton Option10{*this, "Option10"};
  forms::CheckBox Check3{*this, "Check3"};
  forms::Label Label26{*this, "Label26"};  // Quantity
  forms::TextBox Text15{*this, "Text15"};
  forms::CommandButton Command3{*this, "Command3"};  // Print Label

  forms::CommandButton NEW_ITEM{*this, "NEW_ITEM"};
  forms::CommandButton PREVIOUS{*this, "PREVIOUS"};
  forms::CommandButton NEXT{*this, "NEXT"};
  forms::CommandButton DELETE{*this, "DELETE"};
  forms::CommandButton SAVE{*this, "SAVE"};
  forms::CommandButton Command2{*this, "Command2"};  // PLU SEARCH
  forms::CommandButton Command1{*this, "Command1"};  // EXIT

  forms::Frame Frame5{*this, "Frame5"};  // the search list
  forms::TextBox Textbox1{*this, "Textbox1"};
  forms::ListBox Listbox1{*this, "Listbox1"};

  forms::Frame Frame6{*this, "Frame6"};  // FILE TRANSFER
  forms::ControlArray<forms::Label> Label38{*this, "Label38", {{1, 8}}};

 protected:
  void Form_Load() override;

 private:
  // A line of the change log; the second line of a new product's entry
  // carries no time.
  struct LogLine {
    std::string text;
    bool timed = true;
  };
  // One section of the printed stock amendment confirmation. The product's
  // kind, ratio and first breakdown name as stored before the save.
  struct StockSection {
    std::string number;
    std::string name;
    float old_soh = 0;
    float new_soh = 0;
    bool scale_item = false;
    double ratio2 = 1;
    std::string rep_descp1;
  };
  // What one SAVE gathers on its way to the commit and finishes after it.
  struct SaveValues {
    std::uint8_t posid = 0;
    bool adding = false;
    double number = 0;
    int group_number = 0;
    int groupb_number = 0;
    // The stock link and the six linked PLUs (0 for none), as checked.
    double stock_link = 0;
    std::array<double, 6> linked_plus{};
    float units_added = 0;
    float sub_units_added = 0;
    // Whether the save adds to the stock (or takes from it) at all.
    bool stock_added = false;
    float new_soh = 0;
    std::vector<LogLine> log_lines;
    std::optional<StockSection> stock_section;
    int production_links_missing = 0;
    bool found_after_save = false;
  };

  // Design values (catalogue/plu_form_layout.cpp).
  void SetDesignValues();
  void PlaceFieldBoxes();
  void PlaceSwitches();
  void PlaceLinkFrames();
  void PlaceKeysAndFrames();
  void WireHandlers();

  // Opening and showing a product (catalogue/plu_form.cpp).
  void RestrictControls();
  void FillGroupList(forms::ComboBox& list, std::string_view table, int count);
  void FillPrepLists();
  void FillPictureList();
  void ShowProductRecord();
  void ShowIgnoringFailures();
  void ShowLinksAndBreakdown();
  void ShowSaleOptions();
  void ApplyStockLinkRule();
  void ApplyProductRights();
  int VatRate();
  void ShowMarkup(forms::TextBox& markup, const forms::TextBox& price, int vat_rate);
  void ShowMarkups();
  void ShowStoredKeyColour();
  void SelectWholeText(forms::Control& box);
  void NEW_ITEM_Click();
  void ClearNewProductBoxes(double number);
  double LowestFreeNumber();
  void NEXT_Click();
  void PREVIOUS_Click();
  void DropPendingProduct();
  void BUTTON_COL_Click();
  void Combo2_Change();
  void Check1_Click();
  void Check2_Click();
  void Option7_Click();
  void Option8_Click();

  // The Enter keys of the boxes (catalogue/plu_field_entry.cpp).
  void Text1_KeyPress(int& key_ascii);
  void LookUpTypedNumber();
  // SAVE's refusal of a number outside the product-number rule.
  void RefuseProductNumber();
  void Text2_KeyPress(int& key_ascii);
  void Text4_KeyPress(int& key_ascii);
  void Text5_KeyPress(int& key_ascii);
  void Text6_KeyPress(int& key_ascii);
  void stklink_KeyPress(int& key_ascii);
  void MoveOnKeyPress(int& key_ascii);
  void VAT_Click();
  void DefaultCost();
  void MoveOn();

  // The search list (catalogue/plu_search.cpp).
  void Command2_Click();
  void Textbox1_Change();
  void Textbox1_KeyDown(int& key_code, int shift);
  void Listbox1_KeyDown(int& key_code, int shift);
  void Listbox1_DblClick();
  void ChooseSearchEntry();
  void PickSearchResult();
  void CloseSearch();

  // SAVE (catalogue/plu_save.cpp).
  void SAVE_Click();
  bool SaveAllowed();
  bool BoxesFilled();
  bool GroupsValid(SaveValues& values);
  bool NameValid();
  bool NumbersValid();
  bool CostValid();
  bool RefuseBox(forms::TextBox& box, std::string_view message, const char* correction, bool focus);
  bool LinkNumbersValid(SaveValues& values);
  bool RefuseNumber(forms::TextBox& box, std::string_view message);
  bool PictureValid();
  void KeepProductNumber();
  void CommitProduct(SaveValues& values);
  void WriteProductFields(db::Recordset& row, SaveValues& values);
  void WriteStockOnHand(db::Recordset& row, SaveValues& values);
  void WriteLinkAndOptionFields(db::Recordset& row, const SaveValues& values);
  void FinishSave(const SaveValues& values);
  void RememberSavedValues();
  void CancelPendingRow();
  void RefuseDuplicateNumber();
  void ReportSaveFailure();
  void SelectFocusedText();

  // Change log and stock amendment (catalogue/stock_amendment.cpp).
  void GatherProductChanges(const db::Recordset& row, SaveValues& values) const;
  bool LogProductChanges(const SaveValues& values);
  void PrintStockAmendment(const StockSection& section);
  void CloseStockAmendment();

  // Transfer to the other tills and EXIT (catalogue/plu_transfer.cpp).
  void QueueProductTransfer(int change_code, const db::Recordset& product);
  bool StageProductTransfer();
  void Command1_Click();
  void SendStagedProductFile();

  // Print Label (labels/plu_print_label.cpp).
  void Command3_Click();

  // DELETE (catalogue/plu_delete.cpp).
  void DELETE_Click();
  bool SalesOutstanding();
  void DeleteShownProduct(std::uint8_t posid);
  void ShowAfterDeletion();

  // Production (catalogue/production_stock.cpp): the count of links whose
  // product is missing.
  int DeductProductionStock(float units_added, float sub_units_added);

  db::Database& veldo() const { return till_->veldo(); }
  db::Database& media() const { return till_->media(); }
  SaleState& state() const { return till_->state; }
  std::uint8_t PosId();
  // The product source: the Products table, its current row the product shown.
  db::Recordset& products();

  Till* till_;
  std::optional<db::Recordset> products_;
  // The logged-on clerk's rights on the form, read at opening for the visit.
  struct ClerkRights {
    bool full = false;            // plu_access
    bool adjust_stock = false;    // flag1
    bool print_barcodes = false;  // flag2
  };
  ClerkRights rights_;
  ClerkRights CurrentClerkRights();
};

// Shows the product editor modally and returns when EXIT has closed it.
void ShowPluForm(forms::Application& app, Till& till);
