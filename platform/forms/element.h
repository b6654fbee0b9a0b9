#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/color.h"
#include "platform/forms/property.h"

namespace forms {

class Application;

struct Font {
    std::string name = "MS Sans Serif";
    float size = 8.25f;  // points
    bool bold = false;
    bool italic = false;
};

// What forms and controls have in common: a name, a Tag, visibility and
// Enabled, a place in twips, a font and colours, and a listener that hears
// every property change (for a front end; the model never needs it). Each
// change goes to the element's own listener, then to the application's.
class Element {
public:
    using ChangeListener = std::function<void(Element&, Property)>;

    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    virtual ~Element() = default;

    Application& App() const { return *app_; }
    const std::string& Name() const { return name_; }

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    // Places and sizes in twips (1/1440 inch; 15 twips to a pixel at 96 dpi).
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int left) { Move(left, top_, width_, height_); }
    void SetTop(int top) { Move(left_, top, width_, height_); }
    void SetWidth(int width) { Move(left_, top_, width, height_); }
    void SetHeight(int height) { Move(left_, top_, width_, height); }
    void Move(int left, int top, int width, int height);

    const Font& GetFont() const { return font_; }
    const std::string& FontName() const { return font_.name; }
    float FontSize() const { return font_.size; }
    bool FontBold() const { return font_.bold; }
    bool FontItalic() const { return font_.italic; }
    void SetFontName(std::string name);
    void SetFontSize(float size);
    void SetFontBold(bool bold);
    void SetFontItalic(bool italic);

    Color ForeColor() const { return fore_color_; }
    Color BackColor() const { return back_color_; }
    void SetForeColor(Color color);
    void SetBackColor(Color color);

    // One listener per form or control; a new one replaces the old.
    void SetChangeListener(ChangeListener listener) { listener_ = std::move(listener); }

    // A property's value in VB's text form ("True", "8.25", "255"), looked
    // up by its VB name without regard to case, for a test runner or a
    // debugging aid; nothing when this kind has no such property.
    virtual std::optional<std::string> PropertyText(std::string_view property) const;

protected:
    Element(Application& app, std::string name, Color fore_color, Color back_color, bool visible);
    void Changed(Property property);
    // Tells the application's listener (only: an element's own listener may
    // capture things already gone) that the element is being destroyed.
    void AnnounceRemoval();
    // Sets Visible without the hooks of SetVisible (a form's Show and Hide).
    void StoreVisible(bool visible);

private:
    Application* app_;
    std::string name_;
    std::string tag_;
    bool visible_ = true;
    bool enabled_ = true;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    Font font_;
    Color fore_color_;
    Color back_color_;
    ChangeListener listener_;
};

// VB's text of a Boolean, as PropertyText gives it.
inline std::string BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace forms
