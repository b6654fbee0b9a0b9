// The last item of the sale as CORR takes it back, with its product.
#pragma once

#include "sale/product_lookup.h"
#include "sale/sale_so_far.h"

struct ItemReversal {
  LastItem item;
  SaleProduct product;
};
