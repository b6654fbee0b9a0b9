#include "gui/key_button.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace gui {
namespace {

constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap;
constexpr int kSmallestFontPixels = 7;
constexpr int kEdge = 2;

}  // namespace

KeyButton::KeyButton(QWidget* parent) : QPushButton(parent) {}

void KeyButton::SetCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(caption);
    update();
}

QString KeyButton::ShownCaption() const {
    QString shown;
    for (qsizetype i = 0; i < caption_.size(); ++i) {
        const QChar character = caption_.at(i);
        const bool marks_next = character == '&' && i + 1 < caption_.size() &&
                                (caption_.at(i + 1) == '&' || caption_.at(i + 1).isLetterOrNumber());
        if (marks_next) ++i;
        shown += marks_next ? caption_.at(i) : character;
    }
    return shown;
}

void KeyButton::paintEvent(QPaintEvent* event) {
    (void)event;
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    if (fill_.isValid()) option.palette.setColor(QPalette::Button, fill_);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    // A graphical key is one flat colour inside its edge, whatever the style's shading.
    if (fill_.isValid()) painter.fillRect(rect().adjusted(kEdge, kEdge, -kEdge, -kEdge), fill_);

    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (isDown()) area.translate(1, 1);
    const QRect picture_area = DrawPicture(painter, area);
    if (!picture_area.isEmpty()) area.setTop(picture_area.bottom() + 1);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    DrawCaption(painter, area);
}

// The picture keeps its proportions, at the top of the key when there is a
// caption too.
QRect KeyButton::DrawPicture(QPainter& painter, const QRect& area) const {
    if (picture_.isNull() || area.isEmpty()) return {};
    const QRect room = caption_.isEmpty() ? area : QRect(area.topLeft(), QSize(area.width(), area.height() * 2 / 3));
    const QPixmap shown = picture_.scaled(room.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QRect place(room.x() + (room.width() - shown.width()) / 2, room.y(), shown.width(), shown.height());
    painter.drawPixmap(place, shown);
    return place;
}

// Shrinks the font step by step until the wrapped caption fits the key.
void KeyButton::DrawCaption(QPainter& painter, const QRect& area) const {
    const QString caption = ShownCaption();
    if (caption.isEmpty()) return;
    QFont font = this->font();
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    for (;;) {
        font.setPixelSize(pixels);
        const QRect needed = QFontMetrics(font).boundingRect(area, kTextFlags, caption);
        if (pixels <= kSmallestFontPixels || (needed.width() <= area.width() && needed.height() <= area.height())) {
            break;
        }
        --pixels;
    }
    painter.setFont(font);
    painter.drawText(area, kTextFlags, caption);
}

}  // namespace gui
