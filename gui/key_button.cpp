/*
 * Draws a push button as a till key: the style's bevel, an optional flat fill inside its edge, an
 * optional picture at the top of the content area, and a wrapped caption. paintEvent runs these
 * steps in order, each narrowing the area left for the next. CaptionPixels shrinks the caption one
 * pixel at a time until it fits; painting, CaptionFits and CaptionRect all size the caption
 * through it. The caption colour falls back to white or black when the set colour has too little
 * contrast with the key's back colour.
 */
#include "gui/key_button.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace gui {
namespace {

// The same flags are used to measure and to draw, so the measured wrapping matches the drawn one.
constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap;
// The floor for shrinking; at this size the caption is drawn even when it still overflows.
constexpr int kSmallestFontPixels = 7;
// Pixels of the style's bevel left uncovered by the fill on each side.
constexpr int kEdge = 2;
// Captions are large text: 3 to 1 is enough to read them (WCAG's rule for it).
constexpr double kLeastContrast = 3.0;

// Relative luminance from 0 for black to 1 for white; each channel, from 0 to 1, is made linear
// before weighting.
double Luminance(const QColor& colour) {
    auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// From 1 for two equal colours up to 21 for white on black: (1 + 0.05) / (0 + 0.05).
double Contrast(const QColor& one, const QColor& other) {
    const double a = Luminance(one);
    const double b = Luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace

KeyButton::KeyButton(QWidget* parent) : QPushButton(parent) {}

void KeyButton::SetCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(caption);
    update();
}

// An "&" followed by "&" or a letter or digit is dropped and the next character kept: "&Cash"
// gives "Cash" and "A&&B" gives "A&B". An "&" before a space, or at the end, stays.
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

// Text and icon are cleared so the bevel draws no caption of its own; the fill also goes into the
// palette for styles that shade with the Button colour.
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

    QRect area = ContentArea();
    // A pressed key moves its content one pixel down and right.
    if (isDown()) area.translate(1, 1);
    const QRect picture_area = DrawPicture(painter, area);
    // The caption starts on the row below the drawn picture.
    if (!picture_area.isEmpty()) area.setTop(picture_area.bottom() + 1);
    painter.setPen(CaptionColour());
    DrawCaption(painter, area);
}

QColor KeyButton::CaptionColour() const {
    const QColor fore = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    if (!isEnabled()) return fore;
    const QColor back = fill_.isValid() ? fill_ : palette().color(QPalette::Active, QPalette::Button);
    // The key's own colour is kept when it reaches a 3 to 1 ratio against the back.
    if (Contrast(fore, back) >= kLeastContrast) return fore;
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // Whichever of white and black contrasts more is used; a tie goes to white.
    return Contrast(white, back) >= Contrast(black, back) ? white : black;
}

QRect KeyButton::ContentArea() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

// The picture keeps its proportions, at the top of the key when there is a
// caption too.
QRect KeyButton::DrawPicture(QPainter& painter, const QRect& area) const {
    // An empty rectangle tells paintEvent there is no picture, so the whole area stays with the
    // caption.
    if (picture_.isNull() || area.isEmpty()) return {};
    // With a caption the picture gets the top two thirds: a 90-pixel-high area gives it 60.
    const QRect room = caption_.isEmpty() ? area : QRect(area.topLeft(), QSize(area.width(), area.height() * 2 / 3));
    const QPixmap shown = picture_.scaled(room.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Centred across, kept at the top.
    const QRect place(room.x() + (room.width() - shown.width()) / 2, room.y(), shown.width(), shown.height());
    painter.drawPixmap(place, shown);
    return place;
}

// The largest font, from the key's own down step by step, at which the
// wrapped caption fits `area`; `fits` says whether one did before the
// smallest size.
int KeyButton::CaptionPixels(const QRect& area, bool* fits) const {
    QFont font = this->font();
    // A font set in points has no pixel size, so its metrics height is the starting size.
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    for (;;) {
        font.setPixelSize(pixels);
        const QRect needed = QFontMetrics(font).boundingRect(area, kTextFlags, ShownCaption());
        const bool fitting = needed.width() <= area.width() && needed.height() <= area.height();
        // Returns the first size that fits, or the floor; each step measures again.
        if (fitting || pixels <= kSmallestFontPixels) {
            if (fits != nullptr) *fits = fitting;
            return pixels;
        }
        --pixels;
    }
}

QRect KeyButton::CaptionArea() const {
    QRect area = ContentArea();
    // The same two-thirds split as DrawPicture, made only when there are both a picture and a
    // caption.
    if (!picture_.isNull() && !caption_.isEmpty()) area.setTop(area.top() + area.height() * 2 / 3);
    return area;
}

bool KeyButton::CaptionFits() const {
    // An empty caption counts as fitting without being measured.
    if (ShownCaption().isEmpty()) return true;
    bool fits = false;
    CaptionPixels(CaptionArea(), &fits);
    return fits;
}

QRect KeyButton::CaptionRect() const {
    const QRect area = CaptionArea();
    QFont font = this->font();
    font.setPixelSize(CaptionPixels(area, nullptr));
    return QFontMetrics(font).boundingRect(area, kTextFlags, ShownCaption());
}

void KeyButton::DrawCaption(QPainter& painter, const QRect& area) const {
    const QString caption = ShownCaption();
    if (caption.isEmpty()) return;
    QFont font = this->font();
    font.setPixelSize(CaptionPixels(area, nullptr));
    painter.setFont(font);
    painter.drawText(area, kTextFlags, caption);
}

}  // namespace gui
