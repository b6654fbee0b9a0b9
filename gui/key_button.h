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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect DrawPicture(QPainter& painter, const QRect& area) const;
    void DrawCaption(QPainter& painter, const QRect& area) const;

    QString caption_;
    QColor fill_;
    QPixmap picture_;
};

}  // namespace gui
