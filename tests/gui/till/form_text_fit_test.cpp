// Every form of the till on the screen, under the offscreen platform at
// 1024x768 and 1920x1080: the agreement, the sale screen and each form the
// scenario runner's `show FORM` opens. Each caption or label shown must fit
// its control (wrapped where the control wraps) and lie inside its frame,
// and nothing beside it that it is not inside may cover it.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "menus/back_office_forms.h"
#include "gui/form_window.h"
#include "gui/key_button.h"
#include "gui/till/till_gui.h"
#include "platform/forms/forms.h"
#include "tests/gui/till/smoke_support.h"

#if defined(ORVEX_DEMO_DATA)
#include "tools/orvex-demo-data/demo_data.h"
#endif

namespace {

using smoke_test::MessageBoxAnswerer;
using smoke_test::TempDataDirectory;

QString TextOf(const QWidget& widget) {
    if (auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
    if (auto* key = dynamic_cast<const gui::KeyButton*>(&widget)) return key->ShownCaption();
    if (auto* check = qobject_cast<const QAbstractButton*>(&widget)) return check->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(&widget)) return frame->title();
    return {};
}

// Whether the text is shown whole in its own control.
bool Fits(const QWidget& widget, const QString& text) {
    const QFontMetrics metrics(widget.font());
    if (auto* label = qobject_cast<const QLabel*>(&widget)) {
        const QRect room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), flags, text);
        return needed.width() <= room.width() && needed.height() <= room.height();
    }
    if (auto* key = dynamic_cast<const gui::KeyButton*>(&widget)) return key->CaptionFits();
    if (qobject_cast<const QCheckBox*>(&widget) != nullptr || qobject_cast<const QRadioButton*>(&widget) != nullptr) {
        return widget.sizeHint().width() <= widget.width() && metrics.height() <= widget.height();
    }
    if (qobject_cast<const QGroupBox*>(&widget) != nullptr) return metrics.horizontalAdvance(text) < widget.width();
    return true;
}

// Where the text is drawn, in the widget's own coordinates.
QRect TextRect(const QWidget& widget, const QString& text) {
    const QFontMetrics metrics(widget.font());
    if (auto* label = qobject_cast<const QLabel*>(&widget)) {
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return metrics.boundingRect(label->contentsRect(), flags, text).intersected(label->contentsRect());
    }
    if (auto* key = dynamic_cast<const gui::KeyButton*>(&widget)) return key->CaptionRect().intersected(key->rect());
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
        const QRect contents = button->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
        const int height = std::min(metrics.height(), contents.height());
        return QRect(contents.left(), contents.center().y() - height / 2, metrics.horizontalAdvance(text), height)
            .intersected(button->rect());
    }
    return widget.rect();
}

QRect InWindow(const QWidget& widget, const QWidget& window) {
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

// What keeps part of the text out of sight: a container too small for the
// control, or a widget beside it (or beside one of its containers) drawn
// above its text.
std::string Hiding(const QWidget& widget, const QRect& text, const QWidget& window) {
    const QRect whole = InWindow(widget, window);
    const QRect place = text.translated(whole.topLeft());
    for (const QWidget* inner = &widget; inner->parentWidget() != nullptr && inner != &window;
         inner = inner->parentWidget()) {
        const QWidget& outer = *inner->parentWidget();
        if (!InWindow(outer, window).contains(whole)) return "cut by " + outer.objectName().toStdString();
        const QObjectList& beside = outer.children();
        for (qsizetype i = beside.indexOf(const_cast<QWidget*>(inner)) + 1; i < beside.size(); ++i) {
            auto* above = qobject_cast<QWidget*>(beside[i]);
            if (above == nullptr || above->isWindow() || !above->isVisible()) continue;
            if (InWindow(*above, window).intersects(place)) return "covered by " + above->objectName().toStdString();
        }
    }
    return {};
}

// One line for each caption or label of the form that is not shown whole.
std::vector<std::string> TextProblems(gui::FrontEnd& front_end, const forms::Form& form) {
    std::vector<std::string> problems;
    const gui::FormWindow* window = front_end.WindowOf(form);
    if (window == nullptr || !window->isVisible()) return {form.Name() + ": not on the screen"};
    for (const forms::Control* control : form.Controls()) {
        const QWidget* widget = front_end.WidgetOf(*control);
        if (widget == nullptr || !widget->isVisible()) continue;
        const QString text = TextOf(*widget);
        if (text.trimmed().isEmpty()) continue;
        const std::string name = form.Name() + "." + control->FullName() + " \"" + text.toStdString() + "\"";
        if (!Fits(*widget, text)) {
            const QRect needed = TextRect(*widget, text);
            problems.push_back(name + " does not fit its control (" + std::to_string(widget->width()) + "x" +
                               std::to_string(widget->height()) + " px, its text " + std::to_string(needed.width()) +
                               " px wide where it is drawn)");
        }
        if (qobject_cast<const QGroupBox*>(widget) != nullptr) continue;  // what lies in a frame covers it
        const std::string hiding = Hiding(*widget, TextRect(*widget, text), *window);
        if (!hiding.empty()) problems.push_back(name + " is " + hiding);
    }
    return problems;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// Each screen's forms are checked in a few slices, each on a till of its own,
// so that no one test takes most of a minute under the sanitizers.
constexpr int kSlices = 8;

struct Screen {
    QRect rect;
    int slice = 0;
};

class FormTextFitTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
#if defined(ORVEX_DEMO_DATA)
        demo::MakeDemoDataDirectory(files::DataDirectory(data.root()));
#endif
        till = std::make_unique<gui::TillGui>(data.root(), GetParam().rect);
    }
    void TearDown() override {
        till.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the back-office form as `show FORM` does, checks it once it is
    // up, and closes it again.
    std::vector<std::string> CheckBackOfficeForm(std::string_view name) {
        std::vector<std::string> problems{std::string(name) + ": never came up"};
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            forms::Form* form = till->app().TopModalForm();
            gui::FormWindow* window = form != nullptr ? till->front_end().WindowOf(*form) : nullptr;
            if (window == nullptr || !window->isVisible()) return;
            poll.stop();
            problems = TextProblems(till->front_end(), *form);
            if (!form->Unload()) form->Hide();
        });
        poll.start();
        ShowBackOfficeForm(till->app(), till->till(), name);
        poll.stop();
        return problems;
    }

    TempDataDirectory data;
    std::unique_ptr<gui::TillGui> till;
};

TEST_P(FormTextFitTest, EveryCaptionAndLabelIsShownWhole) {
    MessageBoxAnswerer answerer;
    till->Start();
    forms::Form* agreement = till->app().FindForm("Dialog");
    ASSERT_NE(agreement, nullptr);
    const int slice = GetParam().slice;
    if (slice == 0) {
        EXPECT_EQ(Lines(TextProblems(till->front_end(), *agreement)), "");
    }
    static_cast<QAbstractButton*>(till->front_end().WidgetOf(*agreement->FindControl("OKButton")))->click();
    Form1* sale_screen = till->program().sale_screen();
    ASSERT_NE(sale_screen, nullptr);
    if (slice == 0) {
        EXPECT_EQ(Lines(TextProblems(till->front_end(), *sale_screen)), "");
    }

    till->till().state.clerk_logged_on = true;
    till->till().state.clerk_number = 1;
    const std::vector<std::string_view> names = BackOfficeFormNames();
    for (std::size_t i = slice; i < names.size(); i += kSlices) {
        EXPECT_EQ(Lines(CheckBackOfficeForm(names[i])), "") << names[i];
    }
}

std::vector<Screen> ScreenSlices() {
    std::vector<Screen> screens;
    for (const QRect& rect : {QRect(0, 0, 1024, 768), QRect(0, 0, 1920, 1080)}) {
        for (int slice = 0; slice < kSlices; ++slice) screens.push_back({rect, slice});
    }
    return screens;
}

INSTANTIATE_TEST_SUITE_P(Screens, FormTextFitTest, ::testing::ValuesIn(ScreenSlices()),
                         [](const ::testing::TestParamInfo<Screen>& screen) {
                             return std::to_string(screen.param.rect.width()) + "x" +
                                    std::to_string(screen.param.rect.height()) + "_forms" +
                                    std::to_string(screen.param.slice);
                         });

}  // namespace
