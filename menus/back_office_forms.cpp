/*
 * Looks a form name up in one table of names paired with the functions that open those forms, and
 * answers the header's three questions from that table alone. Find compares names ignoring letter
 * case, so "scale_barcode" opens the same form as "Scale_barcode". When two entries share a name,
 * the first entry wins.
 */
#include "menus/back_office_forms.h"

#include "backoffice/clerk_setup.h"
#include "backoffice/flag_form.h"
#include "backoffice/food_prep.h"
#include "backoffice/logo_form.h"
#include "menus/settings_menu.h"
#include "backoffice/system_settings.h"
#include "catalogue/group_editor.h"
#include "catalogue/plu_form.h"
#include "catalogue/modifier_editor.h"
#include "exchange/irc_form.h"
#include "labels/barcode_label.h"
#include "labels/scale_barcode.h"
#include "platform/basic/text_compare.h"
#include "reports/report_menu.h"
#include "utilities/clear_totals.h"
#include "utilities/import_form.h"
#include "utilities/util_form.h"

namespace {

// show is a plain function pointer rather than a std::function, which lets kForms be a constexpr
// array.
struct FormOpener {
  std::string_view name;
  void (*show)(forms::Application&, Till&);
};

// Add a form here once it is built: the settings menu's key for it then
// follows its rule.
constexpr FormOpener kForms[] = {
    {"settings", ShowSettingsMenu},
    {"Reports", ShowReportMenu},
    {"PLU", ShowPluForm},
    {"LOGO", ShowLogoForm},
    {"FLAG", ShowFlagForm},
    {"MODIFIERS", ShowModifierEditor},
    {"Groups", ShowGroupEditor},
    {"system", ShowSystemSettings},
    {"Scale_barcode", ShowScaleBarcode},
    {"Barcode_label", ShowBarcodeLabel},
    {"Util", ShowUtil},
    {"Clear_Totals", ShowClearTotals},
    {"IRC", ShowIrcForm},
    {"CLERK", ShowClerkSetup},
    {"food_prep", ShowFoodPrep},
    {"Import", ShowImportForm},
};

// Searches linearly in table order. The pointer it returns aims into kForms, which lives for the
// whole program, and it is nullptr when no name matches.
const FormOpener* Find(std::string_view name) {
  for (const FormOpener& form : kForms) {
    if (basic::EqualsIgnoringCase(form.name, name)) return &form;
  }
  return nullptr;
}

}  // namespace

bool ShowBackOfficeForm(forms::Application& app, Till& till, std::string_view name) {
  const FormOpener* form = Find(name);
  if (form == nullptr) return false;
  form->show(app, till);
  return true;
}

bool BackOfficeFormBuilt(std::string_view name) { return Find(name) != nullptr; }

// Each view refers to a string literal in kForms, so the names stay valid after the vector is
// gone.
std::vector<std::string_view> BackOfficeFormNames() {
  std::vector<std::string_view> names;
  for (const FormOpener& form : kForms) names.push_back(form.name);
  return names;
}
