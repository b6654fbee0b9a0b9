// The product editor on the screen, over the sale screen of a till started
// under the offscreen platform: a real window with the model's boxes and
// keys, no way out through the window's close, a product typed in by the
// keyboard and saved by touch, the search frame opened by touch and closed
// with Esc, and EXIT reached by touch and by the keyboard. The form is
// grabbed as plu_form.png, its search as plu_search.png, in the test's
// working folder.
#include <filesystem>
#include <functional>
#include <string>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "catalogue/plu_form.h"
#include "gui/form_window.h"
#include "gui/till/till_gui.h"
#include "tests/gui/till/smoke_support.h"
#include "platform/forms/forms.h"

namespace {

using smoke_test::MessageBoxAnswerer;
using smoke_test::TempDataDirectory;

class PluFormSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(data());
        till = std::make_unique<gui::TillGui>(data(), QRect(0, 0, 1366, 768));
        till->Start();
        forms::Form* agreement = till->app().FindForm("Dialog");
        ASSERT_NE(agreement, nullptr);
        static_cast<QPushButton*>(till->front_end().WidgetOf(*agreement->FindControl("OKButton")))->click();
        ASSERT_NE(till->program().sale_screen(), nullptr);
        // Clerk 1 of a new till holds the PLU right. Not the master: EXIT
        // sends nothing.
        SaleState& state = till->till().state;
        state.clerk_logged_on = true;
        state.clerk_number = 1;
        state.pos_number = 2;
        db::Recordset media = till->till().media().OpenRecordset("media");
        media.Edit();
        media.SetField("posid", std::uint8_t{2});
        media.Update();
    }
    void TearDown() override {
        till.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Shows the form as the settings menu's PLUs key does; `user` works it.
    bool RunForm(const std::function<void(PLU&)>& user) {
        return smoke_test::RunModalForm<PLU>(
            till->app(), "PLU", [this] { ShowPluForm(till->app(), till->till()); }, user, &PLU::Command1);
    }

    void Press(PLU& form, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        smoke_test::PressKeyIn(till->front_end(), form, key, text, modifiers);
    }

    void TypeKeys(PLU& form, const std::string& text) {
        for (char c : text) Press(form, QChar(c).toUpper().unicode(), QString(QChar(c)));
    }

    void Touch(const forms::Control& control) {
        static_cast<QPushButton*>(till->front_end().WidgetOf(control))->click();
    }

    // The data directory in a folder of its own, with the folders made beside it.
    std::filesystem::path data() const { return folder.root() / "VELDO"; }

    TempDataDirectory folder;
    std::unique_ptr<gui::TillGui> till;
};

TEST_F(PluFormSmokeTest, AProductTypedInAndSavedThenExitByTouch) {
    MessageBoxAnswerer answerer;
    bool closed = false;
    EXPECT_TRUE(RunForm([&](PLU& form) {
        gui::FormWindow* window = till->front_end().WindowOf(form);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle().toStdString(), "PLU MAINTENANCE");
        auto* name_box = dynamic_cast<QLineEdit*>(till->front_end().WidgetOf(form.Text2));
        ASSERT_NE(name_box, nullptr);
        EXPECT_EQ(name_box->text().toStdString(), "Open Department");
        window->grab().save("plu_form.png");

        // ADD NEW PLU by touch; the number's Enter moves on to the name.
        Touch(form.NEW_ITEM);
        ASSERT_EQ(till->app().ActiveControl(), &form.Text1);
        EXPECT_EQ(form.Text1.Text(), "2");
        Press(form, Qt::Key_Return, "\r");
        ASSERT_EQ(till->app().ActiveControl(), &form.Text2);
        TypeKeys(form, "soup");
        Press(form, Qt::Key_Return, "\r");
        EXPECT_EQ(name_box->text().toStdString(), "SOUP");
        Touch(form.SAVE);
        EXPECT_TRUE(form.IsShownModal());

        // The search by touch, closed with Esc.
        Touch(form.Command2);
        EXPECT_TRUE(till->front_end().WidgetOf(form.Listbox1)->isVisible());
        window->grab().save("plu_search.png");
        Press(form, Qt::Key_Escape);
        EXPECT_FALSE(form.Frame5.Visible());

        // The window's close does nothing: EXIT is the way out.
        window->close();
        EXPECT_TRUE(form.IsShownModal());
        Touch(form.Command1);
        closed = !form.IsLoaded();
    }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(answerer.prompts(), std::vector<std::string>{"Database Updated successfully..."});
    db::Recordset products = till->till().veldo().OpenRecordset("Products");
    products.MoveLast();
    EXPECT_EQ(products.Field("ProductName").ToString(), "SOUP");
}

// The main group's drop-down rows are as tall as the forms' text at the
// screen's scale, as a list's rows are: a fingertip picks one.
TEST_F(PluFormSmokeTest, TheMainGroupsDropDownRowsTakeAFingertip) {
    EXPECT_TRUE(RunForm([&](PLU& form) {
        auto* groups = qobject_cast<QComboBox*>(till->front_end().WidgetOf(form.Combo1));
        ASSERT_NE(groups, nullptr);
        ASSERT_GT(groups->count(), 1);
        const int touch = QFontMetrics(till->front_end().DialogFont()).height();
        groups->showPopup();
        for (int row = 0; row < 3; ++row) {
            EXPECT_GE(groups->view()->visualRect(groups->model()->index(row, 0)).height(), touch) << row;
        }
        groups->hidePopup();
    }));
}

TEST_F(PluFormSmokeTest, ExitIsReachedWithTheKeyboard) {
    bool closed_by_keys = false;
    EXPECT_TRUE(RunForm([&](PLU& form) {
        Press(form, Qt::Key_F4, {}, Qt::AltModifier);
        ASSERT_TRUE(form.IsShownModal());
        for (int presses = 0; presses < 200 && till->app().ActiveControl() != &form.Command1; ++presses) {
            Press(form, Qt::Key_Tab, "\t");
        }
        ASSERT_EQ(till->app().ActiveControl(), &form.Command1);
        Press(form, Qt::Key_Return, "\r");
        closed_by_keys = !form.IsLoaded();
    }));
    EXPECT_TRUE(closed_by_keys);
}

}  // namespace
