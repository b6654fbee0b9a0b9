// Character positions of the model's UTF-8 texts and Qt's UTF-16 strings.
#pragma once

#include <string>

#include <QString>

namespace gui {

// The model counts characters (code points); Qt counts UTF-16 units.
int QtPosition(const std::string& utf8, int characters);
int ModelPosition(const QString& text, int qt_position);

}  // namespace gui
