// The key pages of the sale screen: forty product keys drawn from the
// Products table (or from the chosen group's product list), the discount
// percentages, the modifier captions and the group keys.
#include <array>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "common/key_picture.h"
#include "platform/forms/text_utf8.h"

namespace {

constexpr forms::Color kGroupKeyColour = forms::RGB(199, 255, 33);
constexpr const char* kNoPicture = "NONE";
constexpr int kProductKeys = 40;
// The fields a product key shows: a set finding products for keys reads
// only these with each product.
constexpr std::string_view kKeyFields[] = {"photo", "ProductName", "Button_color"};

// What a product key shows.
struct KeyProduct {
  basic::Variant photo;
  basic::Variant name;
  basic::Variant colour;
};

KeyProduct KeyProductOf(const db::Recordset& product) {
  return {product.Field("photo"), product.Field("ProductName"), product.Field("Button_color")};
}

// Key k of the page from `base` on shows product number base + k + 1: the
// first product of that number in table order, as a find by number gives
// it. The page's products are read in one pass, not one find a key.
std::array<std::optional<KeyProduct>, kProductKeys> ReadKeyPage(db::Database& veldo, int base) {
  std::array<std::optional<KeyProduct>, kProductKeys> page;
  std::vector<std::string> fields{"PRODUCTID"};
  fields.insert(fields.end(), std::begin(kKeyFields), std::end(kKeyFields));
  veldo.ForEachRowBetween("Products", "PRODUCTID", base + 1, base + kProductKeys, fields, [&](db::FieldRow row) {
    const double key = row[0].ToDouble() - base - 1;
    if (key != std::floor(key) || key < 0 || key >= kProductKeys) return;
    std::optional<KeyProduct>& product = page[static_cast<std::size_t>(key)];
    if (!product) product = KeyProduct{row[1], row[2], row[3]};  // the fields in kKeyFields' order
  });
  return page;
}

// A Windows colour number as stored in a Long field; an empty field gives
// the button face.
forms::Color StoredColour(const basic::Variant& value) {
  if (value.IsNull() || value.IsEmpty()) return forms::vbButtonFace;
  return static_cast<forms::Color>(value.ToLong());
}

void DrawBlankKey(forms::CommandButton& key) {
  key.SetPicture(forms::Picture());
  key.SetCaption("");
  key.SetBackColor(forms::vbButtonFace);
}

// Writes "NONE" into the photo field of the product `product` stands on,
// only when it holds something else. The first such write of a key page
// opens `repairs`, the page's one transaction for them: a new catalogue is
// marked in one commit, not one a product.
void MarkNoPicture(db::Recordset& product, std::optional<db::Transaction>& repairs, db::Database& veldo) {
  if (product.Field("photo").ToString() == kNoPicture) return;
  if (!repairs) repairs.emplace(veldo, db::TransactionSpan::kOneFile);
  product.Edit();
  product.SetField("photo", kNoPicture);
  product.Update();
}

std::string PictureName(const KeyProduct& product) {
  return product.photo.IsNull() ? std::string() : product.photo.ToString();
}

// A picture of "NONE" or none at all names no file.
bool NamesPicture(const KeyProduct& product) {
  const std::string name = PictureName(product);
  return !name.empty() && name != kNoPicture;
}

// The product's picture file; a product naming none looks for no file.
std::optional<std::filesystem::path> PictureOf(const KeyProduct& product, KeyPictures& pictures) {
  if (!NamesPicture(product)) return std::nullopt;
  return pictures.Find(PictureName(product));
}

void DrawProductKey(forms::CommandButton& key, const KeyProduct& product,
                    const std::optional<std::filesystem::path>& picture) {
  if (!picture) {
    // Also a group-list product whose picture file is missing: its name shows.
    key.SetPicture(forms::Picture());
    key.SetCaption(product.name.ToString());
    key.SetBackColor(StoredColour(product.colour));
    return;
  }
  key.SetBackColor(forms::vbWhite);
  key.SetCaption("");
  key.SetPicture(forms::Picture(picture->string()));
}

// The names of at most `count` groups in table order from the first whose
// GroupID is `first_id`, read in one query (a record set moving row by row
// costs a query a key); none when no group has that GroupID.
std::vector<std::string> GroupNamesFrom(db::Database& veldo, std::int32_t first_id, int count) {
  std::vector<std::string> names;
  db::Recordset groups = veldo.OpenRecordset("Group");
  groups.FindFirst("GroupID", db::CompareOp::Like, basic::Variant(first_id));
  if (groups.NoMatch()) return names;
  veldo.ForEachRowFrom("Group", groups.Bookmark(), count, {"group_name"},
                       [&names](db::FieldRow row) { names.push_back(row[0].ToString()); });
  return names;
}

}  // namespace

void Form1::LoadSaleKeys() {
  const int base = state().key_page * kProductKeys;
  const std::optional<DrawnKeyPage> still_drawn = KeyPageStillDrawn(base);
  drawn_key_page_.reset();
  bool names_pictures = true;
  if (still_drawn) {
    names_pictures = false;
  } else if (state().group_list_mode) {
    DrawGroupListKeys(base);
  } else {
    names_pictures = DrawFixedPageKeys(base);
  }
  ShowDiscountPercentages();
  if (still_drawn) {
    drawn_key_page_ = still_drawn;
    return;
  }
  ShowModifierCaptions();
  if (state().group_search_only) {
    DrawGroupSearchKeys();
  } else {
    DrawGroupKeys();
  }
  // Taken after the drawing, which marks the products without a picture.
  const std::optional<db::ContentVersion> catalogue = till().veldo().Version();
  if (!names_pictures && !state().group_list_mode && !state().group_search_only && catalogue) {
    drawn_key_page_ = DrawnKeyPage{base, state().group_page, *catalogue};
  }
}

// The fixed page `base` as it stands drawn, when the catalogue it was drawn
// from has not changed since; nothing when the keys must be drawn.
std::optional<DrawnKeyPage> Form1::KeyPageStillDrawn(int base) {
  if (!drawn_key_page_ || state().group_list_mode || state().group_search_only) return std::nullopt;
  const std::optional<db::ContentVersion> catalogue = till().veldo().Version();
  if (!catalogue || DrawnKeyPage{base, state().group_page, *catalogue} != *drawn_key_page_) return std::nullopt;
  return drawn_key_page_;
}

// Key k shows entry base + k of the group list.
void Form1::DrawGroupListKeys(int base) {
  std::optional<db::Transaction> repairs;
  KeyPictures pictures(till().data);
  db::Recordset products = till().veldo().OpenRecordset("Products", kKeyFields);
  for (int k = 0; k < kProductKeys; ++k) {
    if (base + k >= List2.ListCount()) {
      DrawBlankKey(Command1[k]);
      continue;
    }
    products.FindFirst("ProductName", db::CompareOp::Like, basic::Variant(List2.List(base + k)));
    if (products.NoMatch()) {
      DrawBlankKey(Command1[k]);
      continue;
    }
    const KeyProduct product = KeyProductOf(products);
    const std::optional<std::filesystem::path> picture = PictureOf(product, pictures);
    if (product.photo.IsNull()) MarkNoPicture(products, repairs, till().veldo());
    DrawProductKey(Command1[k], product, picture);
  }
  if (repairs) repairs->Commit();
}

// Key k shows product number base + k + 1. Whether a product of the page
// names a picture file.
bool Form1::DrawFixedPageKeys(int base) {
  bool names_pictures = false;
  std::optional<db::Transaction> repairs;
  KeyPictures pictures(till().data);
  const auto page = ReadKeyPage(till().veldo(), base);
  for (int k = 0; k < kProductKeys; ++k) {
    const std::optional<KeyProduct>& product = page[static_cast<std::size_t>(k)];
    if (!product) {
      DrawBlankKey(Command1[k]);
      continue;
    }
    names_pictures = names_pictures || NamesPicture(*product);
    const std::optional<std::filesystem::path> picture = PictureOf(*product, pictures);
    if (!picture && product->photo.ToString() != kNoPicture) {
      db::Recordset products = till().veldo().OpenRecordset("Products", kKeyFields);
      products.FindFirst("PRODUCTID", db::CompareOp::Like, basic::Variant(static_cast<double>(base + k + 1)));
      if (!products.NoMatch()) MarkNoPicture(products, repairs, till().veldo());
    }
    DrawProductKey(Command1[k], *product, picture);
  }
  if (repairs) repairs->Commit();
  return names_pictures;
}

void Form1::ShowDiscountPercentages() {
  constexpr std::string_view kPercentages[] = {"discount_percent_1", "discount_percent_2"};
  db::Recordset media = till().media().OpenRecordset("media", kPercentages);
  if (media.Eof()) return;
  disc1.SetTag(media.Field("discount_percent_1").ToString());
  disc2.SetTag(media.Field("discount_percent_2").ToString());
}

void Form1::ShowModifierCaptions() {
  db::Recordset modifiers = till().veldo().OpenRecordset("Modifier");
  if (modifiers.Eof()) return;
  for (int i = 0; i < 5; ++i) {
    Command12[i].SetCaption(modifiers.Field("Modifier" + std::to_string(i + 1)).ToString());
  }
}

// Twenty group keys from GroupID group_page x 20 + 1 on, in table order.
void Form1::DrawGroupKeys() {
  const std::vector<std::string> names = GroupNamesFrom(till().veldo(), state().group_page * 20 + 1, 20);
  for (std::size_t i = 0; i < 20; ++i) {
    forms::CommandButton& key = Command32[static_cast<int>(i)];
    if (i >= names.size()) {
      DrawBlankKey(key);
      continue;
    }
    key.SetFontSize(forms::CharCount(names[i]) > 8 ? 8 : 10);
    key.SetCaption(names[i]);
    key.SetBackColor(kGroupKeyColour);
  }
}

// The forty group-search keys take the place of the product keys.
void Form1::DrawGroupSearchKeys() {
  for (int i = 0; i < 10; ++i) Command32[i].SetVisible(false);
  for (int k = 0; k < 50; ++k) Command1[k].SetVisible(false);
  const std::vector<std::string> names = GroupNamesFrom(till().veldo(), 1, 40);
  for (std::size_t i = 0; i < 40; ++i) {
    forms::CommandButton& key = Command35[static_cast<int>(i)];
    key.SetVisible(true);
    if (i >= names.size()) {
      DrawBlankKey(key);
      continue;
    }
    key.SetCaption(names[i]);
    key.SetBackColor(kGroupKeyColour);
  }
}
