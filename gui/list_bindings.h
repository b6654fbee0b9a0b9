// ListBox and ComboBox.
#pragma once

#include "gui/control_binding.h"
#include "gui/touch_sizes.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/list_box.h"

class QComboBox;
class QListWidget;

namespace gui {

// The entries, the selection and the entry on top come from the model; a
// click or a double click on an entry goes back to it.
class ListBoxBinding : public ControlBinding {
public:
    ListBoxBinding(forms::ListBox& list, QWidget& parent, FormWindow& window);

protected:
    void ApplyOwn(forms::Property property) override;

private:
    QListWidget& view() const;
    void ShowItems();
    void ShowSelection();
    void ShowTopIndex();

    TouchRowDelegate* rows_ = nullptr;
};

class ComboBoxBinding : public ControlBinding {
public:
    ComboBoxBinding(forms::ComboBox& combo, QWidget& parent, FormWindow& window);

protected:
    void ApplyOwn(forms::Property property) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox& combo() const;
    void ShowItems();
    void ShowSelection();
    void ShowText();

    TouchRowDelegate* rows_ = nullptr;
};

}  // namespace gui
