// The key pages of the sale screen: forty product keys drawn from the
// Products table (or from the chosen group's product list), the discount
// percentages, the modifier captions and the group keys.
#include <filesystem>
#include <optional>
#include <string>

#include "app/form1.h"
#include "common/key_picture.h"
#include "platform/forms/text_utf8.h"

namespace {

constexpr forms::Color kGroupKeyColour = forms::RGB(199, 255, 33);
constexpr const char* kNoPicture = "NONE";
// What a product key shows, read with each product found.
constexpr std::string_view kKeyFields[] = {"photo", "ProductName", "Button_color"};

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

// Writes "NONE" into the photo field, only when it holds something else.
// The first such write of a key page opens `repairs`, the page's one
// transaction for them: a new catalogue is marked in one commit, not one a
// product.
void MarkNoPicture(db::Recordset& product, std::optional<db::Transaction>& repairs, db::Database& veldo) {
  if (product.Field("photo").ToString() == kNoPicture) return;
  if (!repairs) repairs.emplace(veldo, db::TransactionSpan::kOneFile);
  product.Edit();
  product.SetField("photo", kNoPicture);
  product.Update();
}

// The product's picture file; a picture of "NONE" or none at all looks for
// no file.
std::optional<std::filesystem::path> PictureOf(const db::Recordset& product, KeyPictures& pictures) {
  const basic::Variant photo = product.Field("photo");
  const std::string name = photo.IsNull() ? std::string() : photo.ToString();
  if (name.empty() || name == kNoPicture) return std::nullopt;
  return pictures.Find(name);
}

void DrawProductKey(forms::CommandButton& key, const db::Recordset& product,
                    const std::optional<std::filesystem::path>& picture) {
  if (!picture) {
    // Also a group-list product whose picture file is missing: its name shows.
    key.SetPicture(forms::Picture());
    key.SetCaption(product.Field("ProductName").ToString());
    key.SetBackColor(StoredColour(product.Field("Button_color")));
    return;
  }
  key.SetBackColor(forms::vbWhite);
  key.SetCaption("");
  key.SetPicture(forms::Picture(picture->string()));
}

}  // namespace

void Form1::LoadSaleKeys() {
  const int base = state().key_page * 40;
  if (state().group_list_mode) {
    DrawGroupListKeys(base);
  } else {
    DrawFixedPageKeys(base);
  }
  ShowDiscountPercentages();
  ShowModifierCaptions();
  if (state().group_search_only) {
    DrawGroupSearchKeys();
  } else {
    DrawGroupKeys();
  }
}

// Key k shows entry base + k of the group list.
void Form1::DrawGroupListKeys(int base) {
  std::optional<db::Transaction> repairs;
  KeyPictures pictures(till().data);
  db::Recordset products = till().veldo().OpenRecordset("Products", kKeyFields);
  for (int k = 0; k < 40; ++k) {
    if (base + k >= List2.ListCount()) {
      DrawBlankKey(Command1[k]);
      continue;
    }
    products.FindFirst("ProductName", db::CompareOp::Like, basic::Variant(List2.List(base + k)));
    if (products.NoMatch()) {
      DrawBlankKey(Command1[k]);
      continue;
    }
    const std::optional<std::filesystem::path> picture = PictureOf(products, pictures);
    if (products.Field("photo").IsNull()) MarkNoPicture(products, repairs, till().veldo());
    DrawProductKey(Command1[k], products, picture);
  }
  if (repairs) repairs->Commit();
}

// Key k shows product number base + k + 1.
void Form1::DrawFixedPageKeys(int base) {
  std::optional<db::Transaction> repairs;
  KeyPictures pictures(till().data);
  db::Recordset products = till().veldo().OpenRecordset("Products", kKeyFields);
  for (int k = 0; k < 40; ++k) {
    products.FindFirst("PRODUCTID", db::CompareOp::Like, basic::Variant(static_cast<double>(base + k + 1)));
    if (products.NoMatch()) {
      DrawBlankKey(Command1[k]);
      continue;
    }
    const std::optional<std::filesystem::path> picture = PictureOf(products, pictures);
    if (!picture) MarkNoPicture(products, repairs, till().veldo());
    DrawProductKey(Command1[k], products, picture);
  }
  if (repairs) repairs->Commit();
}

void Form1::ShowDiscountPercentages() {
  db::Recordset media = till().media().OpenRecordset("media");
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
  db::Recordset groups = till().veldo().OpenRecordset("Group");
  groups.FindFirst("GroupID", db::CompareOp::Like, basic::Variant(std::int32_t{state().group_page * 20 + 1}));
  const bool found = !groups.NoMatch();
  for (int i = 0; i < 20; ++i) {
    forms::CommandButton& key = Command32[i];
    if (!found || groups.Eof()) {
      DrawBlankKey(key);
      continue;
    }
    const std::string name = groups.Field("group_name").ToString();
    key.SetFontSize(forms::CharCount(name) > 8 ? 8 : 10);
    key.SetCaption(name);
    key.SetBackColor(kGroupKeyColour);
    groups.MoveNext();
  }
}

// The forty group-search keys take the place of the product keys.
void Form1::DrawGroupSearchKeys() {
  for (int i = 0; i < 10; ++i) Command32[i].SetVisible(false);
  for (int k = 0; k < 50; ++k) Command1[k].SetVisible(false);
  db::Recordset groups = till().veldo().OpenRecordset("Group");
  groups.FindFirst("GroupID", db::CompareOp::Like, basic::Variant(std::int32_t{1}));
  const bool found = !groups.NoMatch();
  for (int i = 0; i < 40; ++i) {
    forms::CommandButton& key = Command35[i];
    key.SetVisible(true);
    if (!found || groups.Eof()) {
      DrawBlankKey(key);
      continue;
    }
    key.SetCaption(groups.Field("group_name").ToString());
    key.SetBackColor(kGroupKeyColour);
    groups.MoveNext();
  }
}
