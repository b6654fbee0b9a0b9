#include "platform/forms/color.h"

#include <array>

namespace forms {

Color ResolveColor(Color color) {
    if (!IsSystemColor(color)) return color & 0xFFFFFF;
    static constexpr std::array<Color, 25> kClassicScheme = {
        RGB(212, 208, 200),  // scroll bars
        RGB(58, 110, 165),   // desktop
        RGB(10, 36, 106),    // active title bar
        RGB(128, 128, 128),  // inactive title bar
        RGB(212, 208, 200),  // menu bar
        RGB(255, 255, 255),  // window background
        RGB(0, 0, 0),        // window frame
        RGB(0, 0, 0),        // menu text
        RGB(0, 0, 0),        // window text
        RGB(255, 255, 255),  // title bar text
        RGB(212, 208, 200),  // active border
        RGB(212, 208, 200),  // inactive border
        RGB(128, 128, 128),  // application workspace
        RGB(10, 36, 106),    // highlight
        RGB(255, 255, 255),  // highlight text
        RGB(212, 208, 200),  // button face
        RGB(128, 128, 128),  // button shadow
        RGB(128, 128, 128),  // grey text
        RGB(0, 0, 0),        // button text
        RGB(212, 208, 200),  // inactive caption text
        RGB(255, 255, 255),  // 3D highlight
        RGB(64, 64, 64),     // 3D dark shadow
        RGB(212, 208, 200),  // 3D light
        RGB(0, 0, 0),        // tool tip text
        RGB(255, 255, 225),  // tool tip background
    };
    const Color index = color & 0xFF;
    return index < kClassicScheme.size() ? kClassicScheme[index] : RGB(0, 0, 0);
}

}  // namespace forms
