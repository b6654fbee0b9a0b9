// FlexGrid as a table.
#pragma once

#include "gui/control_binding.h"
#include "platform/forms/flex_grid.h"

class QTableWidget;

namespace gui {

// The grid's first fixed row is the table's header, so the headings stay in
// view while the rows scroll, as on FlexGrid; the other rows and columns are
// table cells. Fixed cells are drawn in the button face.
class GridBinding : public ControlBinding {
public:
    GridBinding(forms::FlexGrid& grid, QWidget& parent, FormWindow& window);

protected:
    void ApplyOwn(forms::Property property) override;
    void ApplyColors() override;
    void ApplyFont() override;

private:
    QTableWidget& table() const;
    // Rows of the model above the table's first row (the heading row).
    int HeaderRows() const;
    void ShowLayout();
    void ShowCells();
    void ShowCurrentCell();
    void ShowTopRow();
};

}  // namespace gui
