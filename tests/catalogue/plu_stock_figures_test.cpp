// The stock a SAVE keeps: nothing changed when nothing is added (not even a
// figure with more places than three), and stock that is added kept to
// three decimals by value, at any size a Single tells apart, in the store
// and on the weighed item's amendment line.
#include <gtest/gtest.h>

#include <string>

#include "platform/files/text_file.h"
#include "platform/print/text_rendering.h"
#include "tests/catalogue/plu_form_fixture.h"

namespace {

const char kSaved[] = "Database Updated successfully...";

class PluStockFiguresTest : public PluFormTest {
 protected:
  // SAVE on product 1 shown afresh with `soh` stored and `units` typed.
  void SaveWithStock(float soh, const char* units) {
    SetField("Products", 1, "soh", soh);
    form.reset();
    PLU& plu = Form();
    plu.Text3.SetText(units);
    AnswerOk(1);
    Click(plu.SAVE);
    ASSERT_EQ(dialogs.Messages().back(), kSaved) << soh << " " << units;
  }

  float StoredStock() { return static_cast<float>(Product(1, "soh").ToDouble()); }

  std::string Log() { return files::ReadAll(dir.data().Resolve("log\\5032026.txt")).value_or(""); }

  std::string OpenAmendment() {
    const print::Document* document = till.printer.OpenDocument();
    return document ? print::RenderAsText(*document) : "";
  }
};

TEST_F(PluStockFiguresTest, ASaveThatAddsNoStockLeavesTheStockTheLogAndThePrinterAlone) {
  // 1.23456 as a sale by weight leaves it.
  for (const float soh : {10000.125f, 12345.678f, 1.23456f, 99999.99f, -0.0625f}) {
    for (const char* units : {"0", "0.00", "-0"}) {
      SaveWithStock(soh, units);
      EXPECT_EQ(StoredStock(), soh) << soh << " " << units;
    }
  }
  EXPECT_EQ(Log().find("SOH of"), std::string::npos) << Log();
  EXPECT_EQ(OpenAmendment(), "");
  EXPECT_TRUE(printers.documents().empty());
}

TEST_F(PluStockFiguresTest, StockAddedIsKeptToThreeDecimalsByValue) {
  struct Case {
    float soh;
    const char* units;
    float kept;
  };
  const Case cases[] = {
      {10000.125f, "1", 10001.125f},   {10000.125f, "0.001", 10000.126f}, {12345.178f, "0.5", 12345.678f},
      {16000.5f, "-0.25", 16000.25f},  {0, "2.0005", 2.001f},             {0, "0.0004", 0},
      {9999.999f, "0.001", 10000},     {5, "-1.5", 3.5f},
  };
  for (const Case& c : cases) {
    SaveWithStock(c.soh, c.units);
    EXPECT_EQ(StoredStock(), c.kept) << c.soh << " + " << c.units;
  }
}

TEST_F(PluStockFiguresTest, AWeighedItemsAmendmentLineShowsThreeDecimalsAtAnySize) {
  SetField("Products", 1, "scale_item", true);
  SaveWithStock(12345.178f, "0.5");
  const std::string amendment = OpenAmendment();
  EXPECT_NE(amendment.find("12345.178"), std::string::npos) << amendment;
  EXPECT_NE(amendment.find("0.500"), std::string::npos) << amendment;
  EXPECT_NE(amendment.find("12345.678"), std::string::npos) << amendment;
  EXPECT_EQ(amendment.find("12345.680"), std::string::npos) << amendment;
}

}  // namespace
