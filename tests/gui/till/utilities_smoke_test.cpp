// The data utilities on the screen, over the sale screen of a till started
// under the offscreen platform: the Utilities window (EXIT its only way out)
// reached by touch and keyboard; the scanner check fed a scan as a
// keyboard-wedge scanner types it (";", the code, Ctrl+D) and by Enter;
// Initialize System with its boxes touched, the administrator code asked in
// a masked box, and its close box. The windows are grabbed as
// utilities.png, test_hardware.png and clear_totals.png.
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "gui/form_window.h"
#include "gui/till/till_gui.h"
#include "tests/gui/till/sale_screen_fixture.h"
#include "platform/forms/forms.h"
#include "tests/gui/till/smoke_support.h"
#include "utilities/clear_totals.h"
#include "utilities/test_hardware.h"
#include "utilities/util_form.h"

namespace {

// Answers the dialogs of the utilities as a clerk would: each message box
// by its default key, each input box with `code` (Cancel when empty), and
// keeps what it saw.
class UtilitiesAnswerer {
public:
    // The poll fires every 10 ms for the answerer's whole lifetime, so a box is answered at the
    // first tick after it shows, from inside that box's own nested loop.
    explicit UtilitiesAnswerer(QString code = {}) : code_(std::move(code)) {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && box->isVisible()) {
                // Prompts are kept in order, duplicates included, so a test can compare the whole
                // sequence of boxes seen.
                prompts.push_back(box->text().toStdString());
                (box->defaultButton() != nullptr ? box->defaultButton() : box->buttons().front())->click();
            } else if (auto* input = qobject_cast<QInputDialog*>(modal); input != nullptr && input->isVisible()) {
                // One entry per input box, recorded before it is answered: true when the box hid
                // what was typed.
                inputs_masked.push_back(input->textEchoMode() == QLineEdit::Password);
                if (code_.isEmpty()) {
                    input->reject();
                } else {
                    input->setTextValue(code_);
                    input->accept();
                }
            }
        });
        poll_.start();
    }
    std::vector<std::string> prompts;
    std::vector<bool> inputs_masked;

private:
    QString code_;
    QTimer poll_;
};

// Builds on the sale-screen fixture, whose till and Touch are used here. RunUtil opens the
// Utilities window and, should the callback leave it loaded, closes it by Command3.
class UtilitiesSmokeTest : public smoke_test::SaleScreenTest {
protected:
    bool RunUtil(const std::function<void(Util&)>& user) {
        return smoke_test::RunModalForm<Util>(
            till->app(), "Util", [this] { ShowUtil(till->app(), till->till()); }, user, &Util::Command3);
    }

    void Press(forms::Form& form, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        smoke_test::PressKeyIn(till->front_end(), form, key, text, modifiers);
    }

    // Each character goes out as a press whose key code is its Unicode value and whose text is the
    // character itself, as a keyboard-wedge scanner types.
    void TypeText(forms::Form& form, const QString& text) {
        for (const QChar character : text) Press(form, character.unicode(), QString(character));
    }

    // Stops after 30 presses so a control that focus never reaches cannot hang the test; callers
    // then assert that it was reached.
    void TabTo(forms::Form& form, forms::Control& control) {
        for (int presses = 0; presses < 30 && till->app().ActiveControl() != &control; ++presses) {
            Press(form, Qt::Key_Tab, "\t");
        }
    }

    // Once the form `name` is up over the Utilities window, `user` works it.
    void WhenShown(const char* name, const std::function<void(forms::Form&)>& user) {
        // Allocated on the heap because it must outlive this call. It fires inside the nested loop
        // of a form opened later, then stops itself and is released with deleteLater once that
        // form is up.
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [this, poll, name, user] {
            forms::Form* form = till->app().FindForm(name);
            if (form == nullptr || !form->IsShownModal()) return;
            gui::FormWindow* window = till->front_end().WindowOf(*form);
            // Waits for the window to be visible as well, not just for the form to be marked
            // modal, so user always works on a window that is on the screen.
            if (window == nullptr || !window->isVisible()) return;
            poll->stop();
            poll->deleteLater();
            user(*form);
            // Unloads the form if user left it loaded, which ends its modal loop and hands control
            // back to the Utilities window.
            if (form->IsLoaded()) form->Unload();
        });
        poll->start();
    }

};

TEST_F(UtilitiesSmokeTest, UtilitiesWindowClosesOnlyByExitReachedWithTheKeyboard) {
    bool closed_by_keys = false;
    EXPECT_TRUE(RunUtil([&](Util& window_form) {
        gui::FormWindow* window = till->front_end().WindowOf(window_form);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle().toStdString(), "Utilities");
        window->grab().save("utilities.png");
        EXPECT_FALSE(till->front_end().WidgetOf(window_form.Command7)->isEnabled());
        // Neither closing the window nor Alt+F4 may unload the form, as the assertion after them
        // checks.
        window->close();
        Press(window_form, Qt::Key_F4, {}, Qt::AltModifier);
        ASSERT_TRUE(window_form.IsShownModal());
        TabTo(window_form, window_form.Command3);
        ASSERT_EQ(till->app().ActiveControl(), &window_form.Command3);
        Press(window_form, Qt::Key_Return, "\r");
        // Read inside the callback, before RunModalForm would click Command3 itself, so a true
        // value proves that Return did the closing.
        closed_by_keys = !window_form.IsLoaded();
    }));
    EXPECT_TRUE(closed_by_keys);
}

TEST_F(UtilitiesSmokeTest, ScannerCheckShowsTheScanByTouchAndKeyboard) {
    std::string after_scan;
    std::string after_enter;
    bool closed = false;
    EXPECT_TRUE(RunUtil([&](Util& util) {
        // Registered before the touch because Touch(util.Command10) shows Test_Hardware modally;
        // this poll works that form from inside its loop.
        WhenShown("Test_Hardware", [&](forms::Form& form) {
            auto& check = static_cast<Test_Hardware&>(form);
            gui::FormWindow* window = till->front_end().WindowOf(check);
            EXPECT_EQ(window->windowTitle().toStdString(), "Test Hardware");
            ASSERT_EQ(till->app().ActiveControl(), &check.Text1);
            // A scan is the prefix ';', the digits, and Ctrl+D carrying the control character 4 as
            // its text.
            TypeText(check, ";6001234567890");
            Press(check, Qt::Key_D, QString(QChar(4)), Qt::ControlModifier);
            after_scan = static_cast<QLabel*>(till->front_end().WidgetOf(check.Label2))->text().toStdString();
            window->grab().save("test_hardware.png");
            // Typed without prefix or suffix and ended by Enter, the same code makes the label
            // report the settings it expects instead.
            TypeText(check, "6001234567890");
            Press(check, Qt::Key_Return, "\r");
            after_enter = static_cast<QLabel*>(till->front_end().WidgetOf(check.Label2))->text().toStdString();
            EXPECT_EQ(static_cast<QLineEdit*>(till->front_end().WidgetOf(check.Text1))->text().toStdString(),
                      "6001234567890");
            // The close box is the way out of this form; closed records whether it unloaded the
            // form.
            window->close();
            closed = !check.IsLoaded();
        });
        Touch(util.Command10);
        EXPECT_TRUE(util.IsShownModal());
    }));
    EXPECT_EQ(after_scan, "Scanner Programmed Correctly");
    EXPECT_EQ(after_enter, "Check Settings Prefix = ; Suffix = CHR(04)");
    EXPECT_TRUE(closed);
}

TEST_F(UtilitiesSmokeTest, InitializeSystemAsksTheCodeMaskedAndClosesByItsCloseBox) {
    // With an empty code, the answerer cancels every input box.
    UtilitiesAnswerer answerer;
    bool closed = false;
    EXPECT_TRUE(smoke_test::RunModalForm<Clear_Totals>(
        till->app(), "Clear_Totals", [this] { ShowClearTotals(till->app(), till->till()); },
        [&](Clear_Totals& form) {
            gui::FormWindow* window = till->front_end().WindowOf(form);
            EXPECT_EQ(window->windowTitle().toStdString(), "Clear_Totals");
            // With no option ticked, Command1 only shows the first expected prompt.
            Touch(form.Command1);  // nothing ticked
            Touch(form.stkchk);
            EXPECT_EQ(form.stkchk.Value(), forms::vbChecked);
            EXPECT_EQ(form.Label3.BackColor(), forms::vbRed);
            window->grab().save("clear_totals.png");
            // Cancelling the code box still brings up "Incorrect Password !!!!". Touch and Return
            // each do this once, hence two such prompts and two masked inputs.
            Touch(form.Command1);  // the code box cancelled
            TabTo(form, form.Command1);
            ASSERT_EQ(till->app().ActiveControl(), &form.Command1);
            Press(form, Qt::Key_Return, "\r");  // again by the keyboard
            // Unlike the Utilities window, this form is closed by Alt+F4, so RunModalForm finds it
            // unloaded and does not press Command2.
            Press(form, Qt::Key_F4, {}, Qt::AltModifier);
            closed = !form.IsLoaded();
        },
        &Clear_Totals::Command2));
    EXPECT_TRUE(closed);
    EXPECT_EQ(answerer.prompts, (std::vector<std::string>{"Please tick one of the options above...",
                                                          "Incorrect Password !!!!", "Incorrect Password !!!!"}));
    EXPECT_EQ(answerer.inputs_masked, (std::vector<bool>{true, true}));
}

TEST_F(UtilitiesSmokeTest, InitializeSystemConfirmationAnswersNoByDefault) {
    {
        // Stock on hand of the record the recordset opens on is set to 25, in its own scope so
        // this recordset is gone before the form runs.
        db::Recordset products = till->till().veldo().OpenRecordset("Products");
        products.Edit();
        products.SetField("soh", 25.0f);
        products.Update();
    }
    // With a code given, the answerer accepts the code box, so the confirmation is the only
    // message box seen.
    UtilitiesAnswerer answerer("5027");
    EXPECT_TRUE(smoke_test::RunModalForm<Clear_Totals>(
        till->app(), "Clear_Totals", [this] { ShowClearTotals(till->app(), till->till()); },
        [&](Clear_Totals& form) {
            Touch(form.stkchk);
            // The confirmation's default key is No: nothing cleared.
            Touch(form.Command1);
        },
        &Clear_Totals::Command2));
    EXPECT_EQ(answerer.prompts, std::vector<std::string>{"Are you sure you want to clear selected items?"});
    // Reading 25 back shows nothing was cleared. 25.0f is exact in float, so comparing it as a
    // double is exact too.
    EXPECT_EQ(till->till().veldo().OpenRecordset("Products").Field("soh").ToDouble(), 25.0);
}

}  // namespace
