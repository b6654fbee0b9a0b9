// Places in twips mapped to pixels on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace gui {

// Twips (1/1440 inch, 15 to a pixel at 96 dpi) to screen pixels, by one
// factor for the whole form, so a form designed for one screen keeps its
// proportions on another.
class ScreenScale {
public:
    static constexpr int kTwipsPerPixel = 15;

    ScreenScale() = default;  // one design pixel to one screen pixel
    explicit ScreenScale(double factor) : factor_(factor) {}

    // The largest factor at which `design` (twips) fits into `area` (pixels).
    static ScreenScale Fit(QSize design_twips, QSize area_pixels);

    double factor() const { return factor_; }
    int Pixels(int twips) const;
    // Edges are rounded, not sizes, so neighbouring controls neither gap
    // nor overlap after scaling.
    QRect Rect(int left, int top, int width, int height) const;
    QSize Size(QSize twips) const;
    // A font's size in points at 96 dpi, scaled, as pixels (never below 1).
    int FontPixels(float points) const;

private:
    double factor_ = 1.0;
};

}  // namespace gui
