#pragma once

#include <cstdint>

namespace forms {

// What changed on a form or control, for a front end that mirrors the model
// into real widgets: it re-reads the property (or the group) named here.
enum class Property : std::uint8_t {
    Caption,
    Text,           // also the selection of a text box's text when the text itself changed
    Selection,      // SelStart / SelLength alone
    Tag,
    Visible,
    Enabled,
    Geometry,       // Left, Top, Width, Height
    Font,           // FontName, FontSize, FontBold, FontItalic
    ForeColor,
    BackColor,
    TabOrder,       // TabIndex, TabStop
    Picture,
    Style,          // a control's kind-specific look: Style, Alignment, MultiLine, BorderStyle ...
    Locked,
    MaxLength,
    PasswordChar,
    Items,          // the entries of a list, combo box or list view
    ListIndex,      // the selected entry
    TopIndex,       // the first entry in view (TopRow of a grid)
    Value,          // check box and option button
    Interval,
    GridLayout,     // Rows, Cols, FixedRows, FixedCols, ColWidth, ColAlignment
    Cells,          // the text or colour of grid cells
    CurrentCell,    // Row, Col
    Columns,        // a list view's column headers
    WindowState,    // a form's WindowState, ControlBox, StartUpPosition
    Removed,        // (application listener only) the element is being destroyed: forget it
};

}  // namespace forms
