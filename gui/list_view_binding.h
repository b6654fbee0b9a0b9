// ListView (report view) as a tree widget without branches.
#pragma once

#include "gui/control_binding.h"
#include "gui/touch_sizes.h"
#include "platform/forms/list_view.h"

class QTreeWidget;

namespace gui {

class ListViewBinding : public ControlBinding {
public:
    ListViewBinding(forms::ListView& list, QWidget& parent, FormWindow& window);

protected:
    void ApplyOwn(forms::Property property) override;

private:
    QTreeWidget& tree() const;
    void ShowColumns();
    void ShowItems();
    void ShowSelection();
    void ShowTopItem();

    TouchRowDelegate* rows_ = nullptr;
};

}  // namespace gui
