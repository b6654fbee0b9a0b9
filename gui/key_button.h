// A push button drawn as a till key.
#pragma once

#include <QPixmap>
#include <QPushButton>

namespace gui {

// A key on the screen: its caption wraps onto as many lines as it needs and
// shrinks until it fits, so narrow keys stay legible at any scale; a
// graphical key is filled with its own colour and may show a picture above
// the caption.
class KeyButton : public QPushButton {
public:
    explicit KeyButton(QWidget* parent);

    void SetCaption(const QString& caption);
    void SetFill(const QColor& fill) { fill_ = fill; update(); }  // invalid: the style's colour
    void SetPicture(const QPixmap& picture) { picture_ = picture; update(); }

    const QString& caption() const { return caption_; }
    // The caption as drawn: "&&" is one "&", and the "&" that marks an
    // access key goes (the till has no Alt keys), while "VODKA & MIXER"
    // keeps its "&".
    QString ShownCaption() const;
    // The colour the caption is drawn in: the key's own ForeColor, unless
    // it can hardly be told from the key's back colour; then white on a
    // dark key and black on a light one. A disabled key's caption stays grey.
    QColor CaptionColour() const;
    // Whether the caption fits the key before it shrinks to the smallest size.
    bool CaptionFits() const;
    // Where the caption's text is drawn, in the key's own coordinates.
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect DrawPicture(QPainter& painter, const QRect& area) const;
    void DrawCaption(QPainter& painter, const QRect& area) const;
    int CaptionPixels(const QRect& area, bool* fits) const;
    QRect ContentArea() const;
    // The content area less a picture's part.
    QRect CaptionArea() const;

    QString caption_;
    QColor fill_;
    QPixmap picture_;
};

}  // namespace gui
