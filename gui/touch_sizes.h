// Check boxes, option buttons and list rows as large as a fingertip needs:
// drawn at the size the screen's scale gives the forms' text, inside the
// place the control already has, so no control moves.
#pragma once

#include <QAbstractButton>
#include <QStyledItemDelegate>

namespace gui {

// Draws the button's box or circle `pixels` high, but never taller than
// the button itself nor so wide that its caption no longer fits.
void SizeIndicatorForTouch(QAbstractButton& button, int pixels);

// Gives every row of a list view at least `pixels` of height.
class TouchRowDelegate : public QStyledItemDelegate {
public:
    TouchRowDelegate(int pixels, QObject* parent) : QStyledItemDelegate(parent), pixels_(pixels) {}
    void SetPixels(int pixels) { pixels_ = pixels; }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int pixels_;
};

}  // namespace gui
