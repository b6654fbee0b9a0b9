// A production item given stock on the product editor consumes its linked
// products at once: each link in force (a product number and a quantity
// both above 0) takes its quantity for each unit added, plus the sub units
// added once, from its product's stock. Only stock changes; the production
// item is the current row when it is called and again afterwards.
#include <array>

#include "catalogue/plu_form.h"
#include "platform/basic/number_text.h"

int PLU::DeductProductionStock(float units_added, float sub_units_added) {
  db::Recordset& row = products();
  const basic::Variant item = row.Field("PRODUCTID");
  struct Link {
    bool in_force = false;
    basic::Variant product;
    float quantity = 0;
  };
  // Every link is read before any stock changes.
  std::array<Link, 6> links;
  for (int k = 1; k <= 6; ++k) {
    const basic::Variant product = row.Field("combo_plu" + std::to_string(k));
    const basic::Variant quantity = row.Field("combo" + std::to_string(k) + "_minus");
    if (product.IsNull() || quantity.IsNull()) continue;
    const float minus = static_cast<float>(quantity.ToDouble());
    links[static_cast<std::size_t>(k - 1)] = {product.ToDouble() > 0 && minus > 0, product, minus};
  }
  int missing = 0;
  for (const Link& link : links) {
    if (link.in_force) {
      row.FindFirst("PRODUCTID", db::CompareOp::Like, link.product);
      if (row.NoMatch()) {
        ++missing;
      } else {
        row.Edit();
        row.SetField("soh", static_cast<float>(row.Field("soh").ToDouble()) - (link.quantity * units_added + sub_units_added));
        row.Update();
      }
    }
    row.FindFirst("PRODUCTID", db::CompareOp::Like, item);
  }
  return missing;
}
