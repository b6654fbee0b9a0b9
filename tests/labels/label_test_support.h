/*
 * Builds the LabelRequest the label tests start from: the kind, the number and its text, the name,
 * the price text, the rotation and the quantity as given, a tear-off of "320", and every other
 * field left at its default. ShelfLabel picks shelf-edge with price R12.50 and quantity 1.
 */
#pragma once

#include <string>

#include "labels/label_request.h"
#include "platform/basic/currency.h"

inline LabelRequest MakeLabel(LabelKind kind, double id, std::string name = "COKE 330ML",
                              basic::Currency price = basic::Currency::FromRaw(125000), int quantity = 1,
                              bool rotated = false) {
  LabelRequest request;
  request.kind = kind;
  request.rotated = rotated;
  request.quantity = static_cast<std::int16_t>(quantity);
  request.product_name = std::move(name);
  request.price_text = LabelPriceText(price);
  request.id_value = id;
  request.id_text = LabelIdText(id);
  request.tear_off_adj = "320";
  return request;
}

inline LabelRequest ShelfLabel(double id, bool rotated, std::string name = "COKE 330ML") {
  return MakeLabel(LabelKind::kShelfEdge, id, std::move(name), basic::Currency::FromRaw(125000), 1, rotated);
}
