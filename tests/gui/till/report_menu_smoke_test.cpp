// The report menu on the screen, over the sale screen of a till started
// under the offscreen platform: its twenty keys where the design puts them
// with the model's captions and enabled states, no way out through the
// window's close, and EXIT reached by touch and by the keyboard. The menu
// is grabbed as report_menu.png in the test's working folder.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "backoffice/jnl_view.h"
#include "backoffice/stock_report.h"
#include "gui/form_window.h"
#include "gui/key_button.h"
#include "gui/till/till_gui.h"
#include "tests/gui/till/smoke_support.h"
#include "platform/forms/forms.h"
#include "printing/printer_not_chosen.h"
#include "reports/report_menu.h"

namespace {

using smoke_test::MessageBoxAnswerer;

class MenuDataDirectory {
public:
    MenuDataDirectory() {
        std::random_device random;
        root_ = std::filesystem::temp_directory_path() / ("orvex-menu-" + std::to_string(random()));
        std::filesystem::create_directories(root_);
    }
    ~MenuDataDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const std::filesystem::path& root() const { return root_; }
    // The data directory lies in a folder of its own, so the backup folder
    // the Z report makes beside it goes with the test.
    std::filesystem::path data() const { return root_ / "VELDO"; }

private:
    std::filesystem::path root_;
};

class ReportMenuSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(data.data());
        till = std::make_unique<gui::TillGui>(data.data(), QRect(0, 0, 1366, 768));
        till->Start();
        forms::Form* agreement = till->app().FindForm("Dialog");
        ASSERT_NE(agreement, nullptr);
        static_cast<QPushButton*>(till->front_end().WidgetOf(*agreement->FindControl("OKButton")))->click();
        ASSERT_NE(till->program().sale_screen(), nullptr);
        // Clerk 1 of a new till, with the rights of a clerk who may see tabs
        // and paid outs but take no X or Z report.
        SaleState& state = till->till().state;
        state.clerk_logged_on = true;
        state.clerk_number = 1;
        state.tab_right = true;
        state.consolidate_right = true;
    }
    void TearDown() override {
        till.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Shows the menu as the REPORTS key does; `user` works it once it is up.
    // False when the menu did not come up or was still open afterwards.
    bool RunMenu(const std::function<void(Reports&)>& user) {
        return smoke_test::RunModalForm<Reports>(
            till->app(), "Reports", [this] { ShowReportMenu(till->app(), till->till()); }, user, &Reports::Command5);
    }

    void Press(forms::Form& form, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        smoke_test::PressKeyIn(till->front_end(), form, key, text, modifiers);
    }

    // The cash declaration that the first financial report of a visit brings
    // up (its load lets events run, so it is waited for): a count of 3 R200
    // notes typed and confirmed with Enter, then EXIT by touch. Gives the
    // cash total the form showed.
    void DeclareCashWhenShown(std::string& cash_total) {
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [this, poll, &cash_total] {
            forms::Form* form = till->app().FindForm("Cash_Declare");
            if (form == nullptr || !form->IsShownModal()) return;
            poll->stop();
            poll->deleteLater();
            auto* r200 = static_cast<forms::TextBox*>(form->FindControl("Text1", 13));
            r200->SetFocus();
            r200->SelectAll();
            till->app().DoEvents();
            Press(*form, Qt::Key_3, "3");
            Press(*form, Qt::Key_Return, "\r");
            cash_total = *form->FindControl("Text2", 14)->PropertyText("Text");
            static_cast<QPushButton*>(till->front_end().WidgetOf(*form->FindControl("Command1")))->click();
        });
        poll->start();
    }

    // A touch on a key or an option button.
    void Touch(forms::Control& control) {
        auto* button = qobject_cast<QAbstractButton*>(till->front_end().WidgetOf(control));
        ASSERT_NE(button, nullptr) << control.FullName();
        button->click();
    }

    // Touches `key`, lets `user` work the form `name` it opens once it is up
    // (polled: a form's load may let events run); true when the form came up
    // and was closed again.
    bool OpenByTouch(forms::CommandButton& key, const char* name, const std::function<void(forms::Form&)>& user) {
        bool shown = false;
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [this, poll, name, &user, &shown] {
            forms::Form* form = till->app().FindForm(name);
            if (form == nullptr || !form->IsShownModal()) return;
            poll->stop();
            poll->deleteLater();
            shown = true;
            user(*form);
            if (form->IsLoaded()) form->Unload();
        });
        poll->start();
        Touch(key);
        return shown && till->app().FindForm(name) == nullptr;
    }

    MenuDataDirectory data;
    std::unique_ptr<gui::TillGui> till;
};

TEST_F(ReportMenuSmokeTest, ShowsEveryKeyAtItsPlaceAndClosesByTouchOnExit) {
    bool exit_touched = false;
    EXPECT_TRUE(RunMenu([&](Reports& menu) {
        gui::FormWindow* window = till->front_end().WindowOf(menu);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle().toStdString(), "REPORTS");
        int keys = 0;
        for (forms::Control* control : menu.Controls()) {
            if (control->Type() != forms::ControlType::CommandButton) continue;
            auto* key = dynamic_cast<gui::KeyButton*>(till->front_end().WidgetOf(*control));
            ASSERT_NE(key, nullptr) << control->FullName();
            EXPECT_EQ(key->geometry(),
                      window->scale().Rect(control->Left(), control->Top(), control->Width(), control->Height()))
                << control->FullName();
            EXPECT_EQ(key->caption().toStdString(), static_cast<forms::CommandButton*>(control)->Caption());
            EXPECT_EQ(key->isEnabled(), control->Enabled()) << control->FullName();
            ++keys;
        }
        EXPECT_EQ(keys, 20);
        EXPECT_TRUE(menu.Command1.Enabled());   // TAB BALANCES by the tab right
        EXPECT_FALSE(menu.XFIN.Enabled());      // no X report right
        window->grab().save("report_menu.png");

        // The window's close does nothing: EXIT is the way out.
        window->close();
        EXPECT_TRUE(menu.IsShownModal());
        static_cast<QPushButton*>(till->front_end().WidgetOf(menu.Command5))->click();
        exit_touched = !menu.IsLoaded();
    }));
    EXPECT_TRUE(exit_touched);
}

TEST_F(ReportMenuSmokeTest, ExitIsReachedWithTheKeyboard) {
    bool closed_by_keys = false;
    EXPECT_TRUE(RunMenu([&](Reports& menu) {
        Press(menu, Qt::Key_F4, {}, Qt::AltModifier);
        ASSERT_TRUE(menu.IsShownModal());
        for (int presses = 0; presses < 25 && till->app().ActiveControl() != &menu.Command5; ++presses) {
            Press(menu, Qt::Key_Tab, "\t");
        }
        ASSERT_EQ(till->app().ActiveControl(), &menu.Command5);
        Press(menu, Qt::Key_Return, "\r");
        closed_by_keys = !menu.IsLoaded();
    }));
    EXPECT_TRUE(closed_by_keys);
}

TEST_F(ReportMenuSmokeTest, FinancialReportsRunByTouchAndByKeyboard) {
    SaleState& state = till->till().state;
    state.xreport_right = true;
    state.zreport_right = true;
    MessageBoxAnswerer answerer;
    EXPECT_TRUE(RunMenu([&](Reports& menu) {
        ASSERT_TRUE(menu.XFIN.Enabled());
        ASSERT_TRUE(menu.ZFIN.Enabled());
        std::string cash_total;
        DeclareCashWhenShown(cash_total);
        static_cast<QPushButton*>(till->front_end().WidgetOf(menu.XFIN))->click();
        EXPECT_EQ(cash_total, "600.00");
        EXPECT_EQ(till->app().FindForm("Cash_Declare"), nullptr);
        EXPECT_TRUE(menu.IsShownModal());
        for (int presses = 0; presses < 25 && till->app().ActiveControl() != &menu.ZFIN; ++presses) {
            Press(menu, Qt::Key_Tab, "\t");
        }
        ASSERT_EQ(till->app().ActiveControl(), &menu.ZFIN);
        Press(menu, Qt::Key_Return, "\r");
        EXPECT_TRUE(menu.IsShownModal());
        ASSERT_TRUE(menu.x2FIN.Enabled());
        ASSERT_TRUE(menu.z2financial.Enabled()) << "clerk 1 of a new till holds the Z2 right";
        static_cast<QPushButton*>(till->front_end().WidgetOf(menu.x2FIN))->click();
        static_cast<QPushButton*>(till->front_end().WidgetOf(menu.z2financial))->click();
        EXPECT_TRUE(menu.IsShownModal());
    }));
    db::Recordset media = till->till().media().OpenRecordset("media");
    EXPECT_EQ(media.Field("x_number").ToLong(), 2) << "the X report ran";
    EXPECT_EQ(media.Field("z_number").ToLong(), 2) << "the Z report ran";
    EXPECT_EQ(media.Field("x2_number").ToLong(), 2) << "the X2 report ran";
    EXPECT_EQ(media.Field("z2_number").ToLong(), 2) << "the Z2 report ran";
    EXPECT_TRUE(std::filesystem::is_directory(data.root() / "backup"));
    // The X reports' printouts are gone; the Z reports' wait for a printer.
    const std::string not_printed = "The report was not printed.\r\n" + std::string(kNoReportPrinterChosen);
    const std::string kept = not_printed + " " + std::string(kKeptPrintoutWhen);
    for (const std::string& prompt : answerer.prompts()) EXPECT_TRUE(prompt == not_printed || prompt == kept) << prompt;
    EXPECT_NE(std::find(answerer.prompts().begin(), answerer.prompts().end(), kept), answerer.prompts().end());
}

TEST_F(ReportMenuSmokeTest, PluReportsRunByTouchAndByKeyboard) {
    SaleState& state = till->till().state;
    state.xreport_right = true;
    state.zreport_right = true;
    state.cash_declared = true;  // the X report that opens the PLU keys asks for nothing
    MessageBoxAnswerer answerer;
    EXPECT_TRUE(RunMenu([&](Reports& menu) {
        ASSERT_FALSE(menu.XPLU.Enabled()) << "X PLU waits for the X financial report";
        ASSERT_TRUE(menu.X2PLU.Enabled());
        ASSERT_TRUE(menu.Z2plu.Enabled());
        static_cast<QPushButton*>(till->front_end().WidgetOf(menu.XFIN))->click();
        ASSERT_TRUE(menu.XPLU.Enabled());
        ASSERT_TRUE(menu.ZPLU.Enabled());
        static_cast<QPushButton*>(till->front_end().WidgetOf(menu.XPLU))->click();
        for (int presses = 0; presses < 25 && till->app().ActiveControl() != &menu.ZPLU; ++presses) {
            Press(menu, Qt::Key_Tab, "\t");
        }
        ASSERT_EQ(till->app().ActiveControl(), &menu.ZPLU);
        Press(menu, Qt::Key_Return, "\r");
        static_cast<QPushButton*>(till->front_end().WidgetOf(menu.X2PLU))->click();
        static_cast<QPushButton*>(till->front_end().WidgetOf(menu.Z2plu))->click();
        EXPECT_TRUE(menu.IsShownModal());
    }));
    db::Recordset media = till->till().media().OpenRecordset("media");
    for (const char* number : {"x_plu_num", "X2_plu_num"}) {
        EXPECT_EQ(media.Field(number).ToLong(), 2) << number << ": the report ran";
    }
    // A Z PLU or Z2 PLU the printer refused rolls nothing and takes no number:
    // where this machine has no printer, the refusal tells that it ran.
    const bool printer_refuses = !answerer.prompts().empty();
    for (const char* number : {"z_plu_num", "z2_plu_num"}) {
        EXPECT_EQ(media.Field(number).ToLong(), printer_refuses ? 1 : 2) << number << ": the report ran";
    }
    for (const std::string& prompt : answerer.prompts())
        EXPECT_EQ(prompt, "The report was not printed.\r\n" + std::string(kNoReportPrinterChosen));
}

TEST_F(ReportMenuSmokeTest, JournalViewAndStockReportOpenByTouchAndCloseOnExit) {
    SaleState& state = till->till().state;
    state.jnl_right = true;
    state.stock_right = true;
    MessageBoxAnswerer answerer;
    bool journal_closed = false;
    bool stock_closed = false;
    EXPECT_TRUE(RunMenu([&](Reports& menu) {
        ASSERT_TRUE(menu.Command4.Enabled());
        ASSERT_TRUE(menu.Stock.Enabled());
        journal_closed = OpenByTouch(menu.Command4, "jnl_view", [&](forms::Form& form) {
            auto& viewer = static_cast<jnl_view&>(form);
            EXPECT_EQ(till->front_end().WindowOf(viewer)->windowTitle().toStdString(), "Journal View");
            EXPECT_EQ(viewer.ListView1.ColumnCount(), 2) << "today's journal is listed";
            Touch(viewer.Command5);  // HOME
            Press(viewer, Qt::Key_Down);
            Touch(viewer.Command7);  // EXIT
        });
        stock_closed = OpenByTouch(menu.Stock, "Stock_report", [&](forms::Form& form) {
            auto& report = static_cast<Stock_report&>(form);
            EXPECT_TRUE(report.Option1.Value());
            EXPECT_FALSE(report.Text1.Visible());
            Touch(report.Option2);
            EXPECT_TRUE(report.Text1.Visible());
            Touch(report.Option1);
            Touch(report.Command2);  // PRINT; the zero-stock question takes its default, No
            Touch(report.Command1);  // EXIT
        });
    }));
    EXPECT_TRUE(journal_closed);
    EXPECT_TRUE(stock_closed);
    EXPECT_EQ(answerer.prompts().front(), "Do you want to print zero stock items ?");
}

}  // namespace
