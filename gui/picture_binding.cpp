/*
 * Shows a forms PictureControl's picture in a QLabel, loading the file only when its path changes
 * and scaling it again on picture, style or geometry changes.
 */
#include "gui/picture_binding.h"

#include <QLabel>

#include "gui/own_picture.h"

namespace gui {

PictureBinding::PictureBinding(forms::PictureControl& picture, QWidget& parent, FormWindow& window)
    : ControlBinding(picture, *new QLabel(&parent), window) {
    label().setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only a PictureBox paints its own background; an Image leaves what is behind it showing.
    label().setAutoFillBackground(picture.Type() == forms::ControlType::PictureBox);
    ForwardMouseClicks(widget());
}

QLabel& PictureBinding::label() const { return static_cast<QLabel&>(widget()); }

void PictureBinding::ApplyOwn(forms::Property property) {
    if (property == forms::Property::Picture || property == forms::Property::Style ||
        property == forms::Property::Geometry) {
        ShowPicture();
    }
}

void PictureBinding::ShowPicture() {
    const auto& control = model<forms::PictureControl>();
    const forms::Picture& picture = control.GetPicture();
    if (!picture.Exists()) {
        loaded_ = QPixmap();
        loaded_path_.clear();
        label().clear();
        return;
    }
    // The decoded picture is kept by path, so a resize scales it without reading the file again.
    if (picture.Path() != loaded_path_) {
        loaded_ = LoadOwnPicture(picture.Path());
        loaded_path_ = picture.Path();
    }
    if (loaded_.isNull()) {
        label().clear();
        return;
    }
    // Stretching takes the widget's size and ignores proportions; otherwise the picture's pixel
    // size is read as twips at kTwipsPerPixel each and scaled by the form's scale.
    const QSize size = control.Stretch() ? widget().size() : scale().Size(loaded_.size() * ScreenScale::kTwipsPerPixel);
    label().setPixmap(loaded_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace gui
