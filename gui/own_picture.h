// Pictures of the till's keys and forms come from its data directory (the
// IMAGE folder, the splash picture): a folder other tills write. They are
// read through the door to the till's files, never by Qt's own file access,
// which would follow a link and wait on a pipe put there.
#pragma once

#include <QPixmap>

#include <string>

namespace gui {

// The picture in the regular file `path`; a null picture when there is no
// such file or it holds no picture Qt can read.
QPixmap LoadOwnPicture(const std::string& path);

}  // namespace gui
