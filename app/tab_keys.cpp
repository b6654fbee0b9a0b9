// The tab keys: the fifty product keys show the accounts of one tab page,
// each with its name and balance, red while in use and green while free.
#include "app/form1.h"
#include "platform/basic/number_text.h"

namespace {

constexpr forms::Color kTabInUse = forms::RGB(255, 86, 117);
constexpr forms::Color kTabFree = forms::vbGreen;

}  // namespace

void Form1::LoadTabKeys(std::uint8_t page) {
  SaleState& s = state();
  if (page == 10 || page == 11) s.key_page = page;
  s.group_page = 0;
  drawn_key_page_.reset();
  db::Recordset tabs = till().media().OpenRecordset("Tabs");
  if (s.key_page == 11) tabs.FindFirst("ID", db::CompareOp::Like, basic::Variant(std::int32_t{51}));
  for (int k = 0; k < 50; ++k) {
    forms::CommandButton& key = Command1[k];
    key.SetPicture(forms::Picture());
    if (tabs.Eof() || (s.key_page == 11 && tabs.NoMatch())) {
      // The table holds tabs 1..100; keys past its end stay empty.
      key.SetCaption("");
      key.SetBackColor(forms::vbButtonFace);
      continue;
    }
    // The balance as a plain number, without forced decimals ("R125.5").
    key.SetCaption(tabs.Field("cust_name").ToString() + "   R" + basic::CStr(tabs.Field("Tab_Total").ToCurrency()));
    key.SetBackColor(tabs.Field("active").ToString() == "True" ? kTabInUse : kTabFree);
    tabs.MoveNext();
  }
  s.tab_keys_shown = true;
}
