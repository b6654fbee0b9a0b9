/*
 * Converts positions between code points in the model's UTF-8 strings and UTF-16 units in QString.
 * Both directions stop at the string's end.
 */
#include "gui/text_positions.h"

#include <algorithm>

namespace gui {

int QtPosition(const std::string& utf8, int characters) {
    const QString text = QString::fromStdString(utf8);
    int position = 0;
    for (int counted = 0; counted < characters && position < text.size(); ++counted) {
        // A surrogate pair counts as one character, so in "a😀b" 2 characters is Qt position 3.
        position += text.at(position).isHighSurrogate() && position + 1 < text.size() ? 2 : 1;
    }
    return position;
}

int ModelPosition(const QString& text, int qt_position) {
    const int end = std::clamp(qt_position, 0, static_cast<int>(text.size()));
    int characters = 0;
    for (int position = 0; position < end; ++position) {
        // Low surrogates are skipped, so a pair adds one.
        if (!text.at(position).isLowSurrogate()) ++characters;
    }
    return characters;
}

}  // namespace gui
