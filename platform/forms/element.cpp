/*
 * Holds the state that forms and controls share. Each setter compares the new value with the
 * stored one and returns early when nothing changes. Otherwise it stores the value and calls
 * Changed, which tells the element's own listener first and then the application. PropertyText
 * reads the shared properties by VB name, and subclasses answer their own names before falling
 * back to it.
 */
#include "platform/forms/element.h"

#include <cstdint>

#include "platform/basic/number_text.h"
#include "platform/forms/application.h"
#include "platform/forms/text_utf8.h"

namespace forms {

Element::Element(Application& app, std::string name, Color fore_color, Color back_color,
                 bool visible)
    : app_(&app),
      name_(std::move(name)),
      visible_(visible),
      fore_color_(fore_color),
      back_color_(back_color) {}

// The listener is optional, but the application is always told through the pointer set at
// construction, so the Application must outlive the element.
void Element::Changed(Property property) {
    if (listener_) listener_(*this, property);
    app_->NotifyChanged(*this, property);
}

void Element::AnnounceRemoval() { app_->NotifyChanged(*this, Property::Removed); }

void Element::SetTag(std::string tag) {
    if (tag == tag_) return;
    tag_ = std::move(tag);
    Changed(Property::Tag);
}

// SetVisible is virtual, and Form overrides it with Show and Hide; StoreVisible is the plain store
// that both paths end in.
void Element::SetVisible(bool visible) { StoreVisible(visible); }

void Element::StoreVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Changed(Property::Visible);
}

void Element::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Changed(Property::Enabled);
}

void Element::Move(int left, int top, int width, int height) {
    // One Geometry change covers all four values, so each SetLeft-style call notifies at most
    // once, and a Move that changes nothing does not notify.
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed(Property::Geometry);
}

void Element::SetFontName(std::string name) {
    if (name == font_.name) return;
    font_.name = std::move(name);
    Changed(Property::Font);
}

void Element::SetFontSize(float size) {
    // The float comparison is exact, so only an identical size counts as no change.
    if (size == font_.size) return;
    font_.size = size;
    Changed(Property::Font);
}

void Element::SetFontBold(bool bold) {
    if (bold == font_.bold) return;
    font_.bold = bold;
    Changed(Property::Font);
}

void Element::SetFontItalic(bool italic) {
    if (italic == font_.italic) return;
    font_.italic = italic;
    Changed(Property::Font);
}

void Element::SetForeColor(Color color) {
    if (color == fore_color_) return;
    fore_color_ = color;
    Changed(Property::ForeColor);
}

void Element::SetBackColor(Color color) {
    if (color == back_color_) return;
    back_color_ = color;
    Changed(Property::BackColor);
}

std::optional<std::string> Element::PropertyText(std::string_view property) const {
    auto is = [property](std::string_view name) { return EqualsIgnoringCase(property, name); };
    if (is("Name")) return name_;
    if (is("Tag")) return tag_;
    if (is("Visible")) return BoolText(visible_);
    if (is("Enabled")) return BoolText(enabled_);
    if (is("Left")) return std::to_string(left_);
    if (is("Top")) return std::to_string(top_);
    if (is("Width")) return std::to_string(width_);
    if (is("Height")) return std::to_string(height_);
    if (is("FontName")) return font_.name;
    // CStr is used rather than std::to_string, which would give "8.250000".
    if (is("FontSize")) return basic::CStr(font_.size);
    if (is("FontBold")) return BoolText(font_.bold);
    if (is("FontItalic")) return BoolText(font_.italic);
    // VB reads colours as a signed Long, so system colours come out negative.
    if (is("ForeColor")) return std::to_string(static_cast<std::int32_t>(fore_color_));
    if (is("BackColor")) return std::to_string(static_cast<std::int32_t>(back_color_));
    // An unknown name gives nothing, which ends the chain of subclass lookups.
    return std::nullopt;
}

}  // namespace forms
