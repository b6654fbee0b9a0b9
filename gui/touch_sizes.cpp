#include "gui/touch_sizes.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QProxyStyle>

namespace gui {
namespace {

// The application's style, with the indicator of one button at its size.
class TouchIndicatorStyle : public QProxyStyle {
public:
    explicit TouchIndicatorStyle(int pixels) : pixels_(pixels) {}
    void SetPixels(int pixels) { pixels_ = pixels; }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int own = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight: return std::max(own, pixels_);
            default: return own;
        }
    }

private:
    int pixels_;
};

}  // namespace

void SizeIndicatorForTouch(QAbstractButton& button, int pixels) {
    auto* style = dynamic_cast<TouchIndicatorStyle*>(button.style());
    if (style == nullptr) {
        style = new TouchIndicatorStyle(pixels);
        style->setParent(&button);  // the button does not own its style
        button.setStyle(style);
    }
    // Never so large that the caption beside it no longer fits the button;
    // never smaller than the style's own size.
    int shown = std::min(pixels, button.height());
    for (;;) {
        style->SetPixels(shown);
        QEvent changed(QEvent::StyleChange);  // the button measures itself again
        QApplication::sendEvent(&button, &changed);
        if (shown <= 0 || button.sizeHint().width() <= button.width()) break;
        --shown;
    }
    button.updateGeometry();
    button.update();
}

QSize TouchRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), pixels_));
    return size;
}

}  // namespace gui
