// The settings menu and the back-office forms it opens, on the screen over
// the sale screen of a till started under the offscreen platform: each
// form opened by a touch on its key, shown as a real window whose close box
// does nothing, and closed by a touch on its own exit key; the menu's EXIT
// reached with the keyboard too.
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "backoffice/settings_menu.h"
#include "gui/form_window.h"
#include "gui/till/till_gui.h"
#include "platform/forms/forms.h"

namespace {

class BackOfficeDataDirectory {
public:
    BackOfficeDataDirectory() {
        std::random_device random;
        root_ = std::filesystem::temp_directory_path() / ("orvex-back-office-" + std::to_string(random()));
        std::filesystem::create_directories(root_ / "VELDO");
    }
    ~BackOfficeDataDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    std::filesystem::path data() const { return root_ / "VELDO"; }

private:
    std::filesystem::path root_;
};

// Answers every message box with its default button while it lives.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            prompts_.push_back(box->text().toStdString());
            (box->defaultButton() != nullptr ? box->defaultButton() : box->buttons().front())->click();
        });
        poll_.start();
    }
    const std::vector<std::string>& prompts() const { return prompts_; }

private:
    QTimer poll_;
    std::vector<std::string> prompts_;
};

class BackOfficeSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        till = std::make_unique<gui::TillGui>(data.data(), QRect(0, 0, 1366, 768));
        till->Start();
        forms::Form* agreement = till->app().FindForm("Dialog");
        ASSERT_NE(agreement, nullptr);
        Touch(*agreement->FindControl("OKButton"));
        ASSERT_NE(till->program().sale_screen(), nullptr);
        // Clerk 1 of a new till holds every right.
        SaleState& state = till->till().state;
        state.clerk_logged_on = true;
        state.clerk_number = 1;
    }
    void TearDown() override {
        till.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Touch(forms::Control& control) {
        static_cast<QPushButton*>(till->front_end().WidgetOf(control))->click();
    }

    // Shows the menu as the SETTINGS key does; `user` works it once it is up.
    bool RunMenu(const std::function<void(settings&)>& user) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* menu = dynamic_cast<settings*>(till->app().FindForm("settings"));
            if (menu == nullptr || !menu->IsShownModal()) return;
            shown = true;
            user(*menu);
            if (menu->IsLoaded()) menu->Command10.Click.Raise();
        });
        ShowSettingsMenu(till->app(), till->till());
        return shown && till->app().FindForm("settings") == nullptr;
    }

    // Touches `key` on the menu; once the form `name` is up, checks its
    // window and touches its control `exit`. True when it came up and went.
    bool OpenAndClose(forms::CommandButton& key, const char* name, const char* exit, const char* title) {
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
            Touch(*form->FindControl(exit));
            closed = !form->IsLoaded();
            if (!closed) form->Unload();
        });
        poll.start();
        Touch(key);
        poll.stop();
        return closed && till->app().FindForm(name) == nullptr;
    }

    void Press(forms::Form& form, int key, const QString& text = {}) {
        QWidget* window = till->front_end().WindowOf(form);
        QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &up);
    }

    BackOfficeDataDirectory data;
    std::unique_ptr<gui::TillGui> till;
};

TEST_F(BackOfficeSmokeTest, EachFormOpensByTouchAndClosesByItsOwnKey) {
    MessageBoxAnswerer answerer;
    EXPECT_TRUE(RunMenu([&](settings& menu) {
        gui::FormWindow* window = till->front_end().WindowOf(menu);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle().toStdString(), "Settings");
        EXPECT_TRUE(OpenAndClose(menu.Command4, "LOGO", "Command2", "LOGO"));
        EXPECT_TRUE(OpenAndClose(menu.Command8, "FLAG", "Command1", "FLAGS"));
        EXPECT_TRUE(OpenAndClose(menu.Command3, "MODIFIERS", "Update", "Modifiers"));
        EXPECT_TRUE(OpenAndClose(menu.Command2, "Groups", "Command1", "Groups"));
        EXPECT_TRUE(OpenAndClose(menu.Command6, "system", "Command1", "System settings"));
        EXPECT_TRUE(OpenAndClose(menu.Command5, "Reports", "Command5", "REPORTS"));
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

}  // namespace
