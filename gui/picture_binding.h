// Image and PictureBox: a picture from a file.
#pragma once

#include <QPixmap>

#include "gui/control_binding.h"
#include "platform/forms/image.h"

class QLabel;

namespace gui {

// An Image that stretches fills its place with the picture; otherwise the
// picture is drawn from the top left at the form's scale. A picture box also
// holds other controls.
class PictureBinding : public ControlBinding {
public:
    PictureBinding(forms::PictureControl& picture, QWidget& parent, FormWindow& window);

protected:
    void ApplyOwn(forms::Property property) override;

private:
    QLabel& label() const;
    void ShowPicture();

    QPixmap loaded_;
    std::string loaded_path_;
};

}  // namespace gui
