/*
 * Reads the whole file through files::ReadAll and decodes its bytes with Qt, giving a null picture
 * when either step fails.
 */
#include "gui/own_picture.h"

#include <optional>

#include "platform/files/text_file.h"

namespace gui {

QPixmap LoadOwnPicture(const std::string& path) {
    QPixmap picture;
    const std::optional<std::string> bytes = files::ReadAll(path);
    if (!bytes) return picture;
    (void)picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<uint>(bytes->size()));
    return picture;
}

}  // namespace gui
