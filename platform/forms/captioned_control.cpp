/*
 * Keeps the shared Caption and answers property lookups for it by name.
 */
#include "platform/forms/captioned_control.h"

#include "platform/forms/text_utf8.h"

namespace forms {

void CaptionedControl::SetCaption(std::string caption) {
    // Setting the same caption does nothing: no Changed, no CaptionChanged hook.
    if (caption == caption_) return;
    caption_ = std::move(caption);
    Changed(Property::Caption);
    CaptionChanged();
}

std::optional<std::string> CaptionedControl::PropertyText(std::string_view property) const {
    if (EqualsIgnoringCase(property, "Caption")) return caption_;
    return Control::PropertyText(property);
}

}  // namespace forms
