// The settings menu and the back-office forms it opens, on the screen over
// the sale screen of a till started under the offscreen platform: each
// form opened by a touch on its key, shown as a real window whose close box
// does nothing, and closed by a touch on its own exit key; the menu's EXIT
// reached with the keyboard too.
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "menus/settings_menu.h"
#include "exchange/irc_form.h"
#include "gui/form_window.h"
#include "gui/till/till_gui.h"
#include "tests/gui/till/sale_screen_fixture.h"
#include "platform/forms/forms.h"
#include "smoke_support.h"

namespace {

class BackOfficeSmokeTest : public smoke_test::SaleScreenTest {
protected:
    // Shows the menu as the SETTINGS key does; `user` works it once it is up.
    bool RunMenu(const std::function<void(settings&)>& user) {
        return smoke_test::RunModalForm<settings>(
            till->app(), "settings", [this] { ShowSettingsMenu(till->app(), till->till()); }, user,
            &settings::Command10);
    }

    // Touches `key` on the menu; once the form `name` is up, checks its
    // window and touches its control `exit`. True when it came up and went.
    bool OpenAndClose(forms::CommandButton& key, const char* name, const char* exit, const char* title) {
        return OpenAndLeave(key, name, title, [&](forms::Form& form) { Touch(*form.FindControl(exit)); });
    }

    // The same, the form left by `leave`.
    bool OpenAndLeave(forms::CommandButton& key, const char* name, const char* title,
                      const std::function<void(forms::Form&)>& leave) {
        bool closed = false;
        // Polls until the form is up, so that no form is ever left open.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            forms::Form* form = till->app().FindForm(name);
            if (form == nullptr || !form->IsShownModal()) return;
            gui::FormWindow* window = till->front_end().WindowOf(*form);
            if (window == nullptr || !window->isVisible()) return;
            poll.stop();
            EXPECT_EQ(window->windowTitle().toStdString(), title);
            window->close();
            EXPECT_TRUE(form->IsShownModal()) << name << " closed by its window";
            leave(*form);
            closed = !form->IsLoaded();
            if (!closed) form->Unload();
        });
        poll.start();
        Touch(key);
        poll.stop();
        return closed && till->app().FindForm(name) == nullptr;
    }

    void Press(forms::Form& form, int key, const QString& text = {}) {
        smoke_test::PressKeyIn(till->front_end(), form, key, text);
    }

};

TEST_F(BackOfficeSmokeTest, EachFormOpensByTouchAndClosesByItsOwnKey) {
    smoke_test::MessageBoxAnswerer answerer;
    EXPECT_TRUE(RunMenu([&](settings& menu) {
        gui::FormWindow* window = till->front_end().WindowOf(menu);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle().toStdString(), "Settings");
        EXPECT_TRUE(OpenAndClose(menu.Command1, "PLU", "Command1", "PLU MAINTENANCE"));
        EXPECT_TRUE(OpenAndClose(menu.Command4, "LOGO", "Command2", "LOGO"));
        EXPECT_TRUE(OpenAndClose(menu.Command8, "FLAG", "Command1", "FLAGS"));
        EXPECT_TRUE(OpenAndClose(menu.Command3, "MODIFIERS", "Update", "Modifiers"));
        EXPECT_TRUE(OpenAndClose(menu.Command2, "Groups", "Command1", "Groups"));
        EXPECT_TRUE(OpenAndClose(menu.Command6, "system", "Command1", "System settings"));
        EXPECT_TRUE(OpenAndClose(menu.Command5, "Reports", "Command5", "REPORTS"));
        EXPECT_TRUE(OpenAndClose(menu.Utility, "Util", "Command3", "Utilities"));
        EXPECT_TRUE(OpenAndClose(menu.Command13, "IRC", "Command3", "CONSOLIDATED REPORTS"));
        EXPECT_TRUE(OpenAndClose(menu.Command7, "CLERK", "Command6", "CLERK SETUP"));
        EXPECT_TRUE(OpenAndClose(menu.Command14, "food_prep", "Command1", "FOOD PREPARATION INSTRUCTIONS"));
        EXPECT_TRUE(menu.IsShownModal());
        Touch(menu.Command10);
    }));
    EXPECT_EQ(answerer.prompts(), std::vector<std::string>{"Database updated successfully..."});
}

TEST_F(BackOfficeSmokeTest, MenuExitIsReachedWithTheKeyboard) {
    bool closed_by_keys = false;
    EXPECT_TRUE(RunMenu([&](settings& menu) {
        for (int presses = 0; presses < 25 && till->app().ActiveControl() != &menu.Command10; ++presses) {
            Press(menu, Qt::Key_Tab, "\t");
        }
        ASSERT_EQ(till->app().ActiveControl(), &menu.Command10);
        Press(menu, Qt::Key_Return, "\r");
        closed_by_keys = !menu.IsLoaded();
    }));
    EXPECT_TRUE(closed_by_keys);
}

// The communications form by keyboard: a till ticked with Space, its address
// typed, Status Check pressed with Enter, and UPDATE / EXIT reached by Tab.
TEST_F(BackOfficeSmokeTest, CommunicationsFormWorksByKeyboard) {
    bool closed_by_keys = false;
    EXPECT_TRUE(RunMenu([&](settings& menu) {
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            forms::Form* form = till->app().FindForm("IRC");
            if (form == nullptr || !form->IsShownModal()) return;
            gui::FormWindow* window = till->front_end().WindowOf(*form);
            if (window == nullptr || !window->isVisible()) return;
            poll.stop();
            auto& irc = static_cast<IRC&>(*form);
            irc.Check1(2).SetFocus();
            Press(irc, Qt::Key_Space, " ");
            Press(irc, Qt::Key_Tab, "\t");
            for (const char c : std::string("127.0.0.1")) Press(irc, c, QString(QChar(c)));
            EXPECT_EQ(irc.Text1(2).Text(), "127.0.0.1");
            irc.Command2.SetFocus();
            Press(irc, Qt::Key_Return, "\r");
            EXPECT_FALSE(irc.Label3(2).Caption().empty());
            for (int presses = 0; presses < 40 && till->app().ActiveControl() != &irc.Command3; ++presses) {
                Press(irc, Qt::Key_Tab, "\t");
            }
            ASSERT_EQ(till->app().ActiveControl(), &irc.Command3);
            Press(irc, Qt::Key_Return, "\r");
            closed_by_keys = !irc.IsLoaded();
            if (!closed_by_keys) irc.Unload();
        });
        poll.start();
        Touch(menu.Command13);
        Touch(menu.Command10);
    }));
    EXPECT_TRUE(closed_by_keys);
}

// The clerk and food-preparation forms are worked from the keyboard: Enter
// moves from box to box, Tab reaches EXIT and Enter presses it.
TEST_F(BackOfficeSmokeTest, ClerkAndFoodPrepFormsAreLeftWithTheKeyboard) {
    auto leave_by_keys = [this](forms::Control& exit) {
        return [this, &exit](forms::Form& form) {
            Press(form, Qt::Key_Return, "\r");
            EXPECT_NE(till->app().ActiveControl(), nullptr);
            for (int presses = 0; presses < 40 && till->app().ActiveControl() != &exit; ++presses) {
                Press(form, Qt::Key_Tab, "\t");
            }
            ASSERT_EQ(till->app().ActiveControl(), &exit);
            Press(form, Qt::Key_Return, "\r");
        };
    };
    EXPECT_TRUE(RunMenu([&](settings& menu) {
        forms::Control* exit = nullptr;
        EXPECT_TRUE(OpenAndLeave(menu.Command7, "CLERK", "CLERK SETUP", [&](forms::Form& form) {
            exit = form.FindControl("Command6");
            leave_by_keys(*exit)(form);
        }));
        EXPECT_TRUE(OpenAndLeave(menu.Command14, "food_prep", "FOOD PREPARATION INSTRUCTIONS", [&](forms::Form& form) {
            exit = form.FindControl("Command1");
            leave_by_keys(*exit)(form);
        }));
        Touch(menu.Command10);
    }));
}

}  // namespace
