#pragma once

#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

inline constexpr int lvwColumnLeft = 0;
inline constexpr int lvwColumnRight = 1;
inline constexpr int lvwColumnCenter = 2;

// A list view in report view: column headers and rows of a text with its
// sub-items. As in VB, columns and rows are counted from 1, and sub-item k
// is the text of column k + 1. One row at most is selected (0: none).
// Up, Down, Page Up, Page Down, Home and End move the selection and bring
// it into view.
class ListView : public Control {
public:
    struct ColumnHeader {
        std::string text;
        int width = 1440;  // twips
        int alignment = lvwColumnLeft;
    };

    ListView(Form& form, std::string name, int index = -1);

    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const ColumnHeader& Column(int column) const;  // error 35600 outside
    // Adds a column at the end; returns its number.
    int AddColumn(std::string text, int width, int alignment = lvwColumnLeft);
    void ClearColumns();

    int ItemCount() const { return static_cast<int>(items_.size()); }
    // Adds a row at the end; returns its number.
    int AddItem(std::string text);
    void RemoveItem(int item);
    void ClearItems();
    // Replaces every row at once, each given as its text and then its
    // sub-items, so the front end shows a long list in one go. The
    // selection is cleared. Error 35600 for a row with more sub-items than
    // the columns leave room for. The rows' texts are moved in, not copied.
    void SetItems(std::vector<std::vector<std::string>> rows);
    const std::string& ItemText(int item) const;
    void SetItemText(int item, std::string text);
    // "" for a sub-item never set.
    std::string SubItem(int item, int sub_item) const;
    void SetSubItem(int item, int sub_item, std::string text);

    int SelectedItem() const { return selected_; }
    // 0 clears the selection; raises no event, as setting Selected in VB.
    void SetSelectedItem(int item);
    // The first row in view, and how many rows fit under the header.
    int TopItem() const { return top_item_; }
    int RowsInView() const;
    void EnsureVisible(int item);

    std::optional<std::string> PropertyText(std::string_view property) const override;

protected:
    void HandleKey(int key_code, int shift) override;

private:
    // A row's text and then its sub-items, never empty: the rows SetItems
    // takes are kept as they come, without a copy.
    using Item = std::vector<std::string>;

    void CheckItem(int item) const;

    std::vector<ColumnHeader> columns_;
    std::vector<Item> items_;
    int selected_ = 0;
    int top_item_ = 1;
};

}  // namespace forms
