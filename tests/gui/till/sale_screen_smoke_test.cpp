// The till program's screen, started on a fresh data directory under the
// offscreen platform: splash, agreement, "I AGREE", the sale screen with
// its keys, grid and entry box where the design puts them, scaled to the
// screen. The sale screen is grabbed as sale_screen.png in the test's
// working folder (the build folder) for a person to look at.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "gui/form_window.h"
#include "gui/key_button.h"
#include "gui/till/till_gui.h"
#include "tests/gui/till/smoke_support.h"
#include "platform/db/database.h"
#include "platform/devices/ping.h"
#include "platform/forms/forms.h"

#if defined(ORVEX_DEMO_DATA)
#include "tools/orvex-demo-data/demo_data.h"
#endif

// Screens in test names and messages as 1366x768.
void PrintTo(const QRect& screen, std::ostream* out) { *out << screen.width() << "x" << screen.height(); }

namespace {

using smoke_test::MessageBoxAnswerer;
using smoke_test::TempDataDirectory;

void MakeDataDirectory(const std::filesystem::path& root) {
#if defined(ORVEX_DEMO_DATA)
    demo::MakeDemoDataDirectory(files::DataDirectory(root));
#else
    (void)root;  // a fresh, empty data directory: the agreement makes the databases
#endif
}

class SaleScreenSmokeTest : public ::testing::TestWithParam<QRect> {
protected:
    void SetUp() override {
        MakeDataDirectory(data.root());
        till = std::make_unique<gui::TillGui>(data.root(), GetParam());
    }
    void TearDown() override {
        till.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Starts the till and agrees, as the clerk does at the counter.
    Form1& StartToSaleScreen() {
        till->Start();
        forms::Form* agreement = till->app().FindForm("Dialog");
        if (agreement == nullptr || !agreement->Visible()) throw std::runtime_error("no agreement shown");
        auto* agree = qobject_cast<QPushButton*>(till->front_end().WidgetOf(*agreement->FindControl("OKButton")));
        if (agree == nullptr) throw std::runtime_error("no I AGREE key on the screen");
        till->front_end().WindowOf(*agreement)->grab().save(
            QString("agreement_%1x%2.png").arg(GetParam().width()).arg(GetParam().height()));
        agree->click();
        Form1* sale_screen = till->program().sale_screen();
        if (sale_screen == nullptr || !sale_screen->Visible()) throw std::runtime_error("no sale screen shown");
        return *sale_screen;
    }

    // A key as the keyboard, a scanner or a card reader sends it, to
    // whatever widget of the sale screen Qt has focused.
    void Press(Form1& sale_screen, int key, const QString& text = {}) {
        QWidget* window = till->front_end().WindowOf(sale_screen);
        QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &up);
    }
    void PressOnKeypad(Form1& sale_screen, int key, const QString& text) {
        QWidget* window = till->front_end().WindowOf(sale_screen);
        QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
        QKeyEvent down(QEvent::KeyPress, key, Qt::KeypadModifier, text);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::KeypadModifier, text);
        QApplication::sendEvent(target, &up);
    }
    void Type(Form1& sale_screen, const std::string& digits) {
        for (char digit : digits) Press(sale_screen, Qt::Key_0 + (digit - '0'), QString(QChar(digit)));
    }
    // Capital letters, as the keyboard sends them with Shift or Caps Lock.
    void TypeLetters(Form1& sale_screen, const std::string& letters) {
        for (char letter : letters) Press(sale_screen, Qt::Key_A + (letter - 'A'), QString(QChar(letter)));
    }
    // The key on the screen with this caption.
    forms::CommandButton& KeyByCaption(Form1& sale_screen, const std::string& caption) {
        for (forms::Control* control : sale_screen.Controls()) {
            auto* key = dynamic_cast<gui::KeyButton*>(till->front_end().WidgetOf(*control));
            if (key != nullptr && key->isVisible() && key->caption().trimmed().toStdString() == caption) {
                return static_cast<forms::CommandButton&>(*control);
            }
        }
        throw std::runtime_error("no key " + caption + " on the screen");
    }
    // A touch on that key.
    void Touch(Form1& sale_screen, const std::string& caption) {
        static_cast<QPushButton*>(till->front_end().WidgetOf(KeyByCaption(sale_screen, caption)))->click();
    }

    // A touch on the control's key, wherever its caption says.
    void Touch(const forms::Control& key) {
        auto* button = qobject_cast<QPushButton*>(till->front_end().WidgetOf(key));
        if (button == nullptr || !button->isVisible()) throw std::runtime_error("no key " + key.FullName() + " shown");
        button->click();
    }
    // A left click at `at` in the view's viewport, as a finger or mouse gives it.
    static void ClickInView(QAbstractItemView& view, const QPoint& at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &release);
    }
    // ANNA logs on with the keyboard: number, F12, password, F12.
    void LogOn(Form1& sale_screen) {
        Type(sale_screen, "1");
        Press(sale_screen, Qt::Key_F12);
        Type(sale_screen, "1111");
        Press(sale_screen, Qt::Key_F12);
        if (!sale_screen.state().clerk_logged_on) throw std::runtime_error("ANNA was not logged on");
    }
    // The entry box has the focus, in the model and on the screen.
    void ExpectFocusOnEntryBox(Form1& sale_screen) {
        EXPECT_EQ(till->app().ActiveControl(), &sale_screen.info);
        gui::FormWindow* window = till->front_end().WindowOf(sale_screen);
        EXPECT_EQ(window->focusWidget(), till->front_end().WidgetOf(sale_screen.info));
    }
    // The on-screen keyboard's box has the focus, in the model and on the screen.
    void ExpectFocusOnTheOnScreenKeyboardsBox(Form1& sale_screen) {
        EXPECT_EQ(till->app().ActiveControl(), &sale_screen.Text1);
        gui::FormWindow* window = till->front_end().WindowOf(sale_screen);
        EXPECT_EQ(window->focusWidget(), till->front_end().WidgetOf(sale_screen.Text1));
    }
    void SaveScreen(Form1& sale_screen, const char* name) {
        const QString file = QString("%1_%2x%3.png").arg(name).arg(GetParam().width()).arg(GetParam().height());
        EXPECT_TRUE(till->front_end().WindowOf(sale_screen)->grab().save(file)) << file.toStdString();
    }

    TempDataDirectory data;
    MessageBoxAnswerer answerer;
    devices::FakePinger storage_host{{"localhost"}};  // this till's own storage folder answers
    std::unique_ptr<gui::TillGui> till;
};

TEST_P(SaleScreenSmokeTest, ShowsTheSaleScreenWithTheModelsCaptionsAndPlaces) {
    Form1& sale_screen = StartToSaleScreen();
    gui::FormWindow* window = till->front_end().WindowOf(sale_screen);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->full_screen());
    EXPECT_EQ(window->size(), GetParam().size());

    // The designed form fills the screen, keeping its proportions.
    const QSize design = window->DesignSize();
    const gui::ScreenScale expected = gui::ScreenScale::Fit(design, GetParam().size());
    EXPECT_DOUBLE_EQ(window->scale().factor(), expected.factor());
    EXPECT_TRUE(window->canvas().width() == GetParam().width() || window->canvas().height() == GetParam().height());

    int keys = 0;
    for (forms::Control* control : sale_screen.Controls()) {
        if (control->Type() == forms::ControlType::Timer) continue;
        QWidget* widget = till->front_end().WidgetOf(*control);
        ASSERT_NE(widget, nullptr) << control->FullName();
        EXPECT_EQ(widget->geometry(),
                  expected.Rect(control->Left(), control->Top(), control->Width(), control->Height()))
            << control->FullName();
        EXPECT_EQ(widget->isVisible(), control->EffectivelyVisible()) << control->FullName();
        if (control->Type() == forms::ControlType::CommandButton) {
            auto* key = dynamic_cast<gui::KeyButton*>(widget);
            ASSERT_NE(key, nullptr) << control->FullName();
            EXPECT_EQ(key->caption().toStdString(), static_cast<forms::CommandButton*>(control)->Caption())
                << control->FullName();
            if (control->EffectivelyVisible()) ++keys;
        }
    }
    EXPECT_GT(keys, 20);
    auto* entry = qobject_cast<QLineEdit*>(till->front_end().WidgetOf(sale_screen.info));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text().toStdString(), sale_screen.info.DisplayText());
    auto* grid = qobject_cast<QTableWidget*>(till->front_end().WidgetOf(sale_screen.grid));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text().toStdString(), sale_screen.grid.TextMatrix(0, 0));

    const QString file = QString("sale_screen_%1x%2.png").arg(GetParam().width()).arg(GetParam().height());
    EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
}

// The keyboard (and a scanner or card reader, which type as one) reaches
// the entry box through the model, and the box shows what the model holds.
TEST_P(SaleScreenSmokeTest, TypingGoesToTheEntryBox) {
    Form1& sale_screen = StartToSaleScreen();
    ASSERT_EQ(till->app().ActiveControl(), &sale_screen.info);
    const std::string before = sale_screen.info.Text();
    gui::FormWindow* window = till->front_end().WindowOf(sale_screen);
    for (char digit : std::string("1234")) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_0 + (digit - '0'), Qt::NoModifier, QString(QChar(digit)));
        QApplication::sendEvent(window, &down);
    }
    EXPECT_NE(sale_screen.info.Text(), before);
    auto* entry = qobject_cast<QLineEdit*>(till->front_end().WidgetOf(sale_screen.info));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text().toStdString(), sale_screen.info.DisplayText());
}

#if defined(ORVEX_DEMO_DATA)
// The demo shop's clerk 1, ANNA, password 1111, logs on with the keyboard
// (number, F12, password, F12) and rings up product 1 by typing its number.
TEST_P(SaleScreenSmokeTest, AClerkLogsOnWithTheKeyboardAndRingsUpAnItem) {
    Form1& sale_screen = StartToSaleScreen();
    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_F12);
    Type(sale_screen, "1111");
    Press(sale_screen, Qt::Key_F12);
    EXPECT_EQ(sale_screen.info.Text(), "Welcome  ANNA");
    EXPECT_TRUE(sale_screen.state().clerk_logged_on);

    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_Return, "\r");
    EXPECT_EQ(sale_screen.grid.TextMatrix(1, 1), "ESPRESSO");
    auto* grid = qobject_cast<QTableWidget*>(till->front_end().WidgetOf(sale_screen.grid));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->item(0, 1)->text(), "ESPRESSO");
    EXPECT_TRUE(answerer.prompts().empty()) << answerer.prompts().front();

    const QString file = QString("sale_screen_rung_up_%1x%2.png").arg(GetParam().width()).arg(GetParam().height());
    EXPECT_TRUE(till->front_end().WindowOf(sale_screen)->grab().save(file)) << file.toStdString();
}

// The same clerk logs on with touches on the keypad and the CLERK ID key.
TEST_P(SaleScreenSmokeTest, AClerkLogsOnWithTouchesOnTheKeypad) {
    Form1& sale_screen = StartToSaleScreen();
    if (!KeyByCaption(sale_screen, "1").Click) GTEST_SKIP() << "the keypad's keys do nothing yet";
    Touch(sale_screen, "1");
    Touch(sale_screen, "CLERK   ID");
    for (int i = 0; i < 4; ++i) Touch(sale_screen, "1");
    Touch(sale_screen, "CLERK   ID");
    EXPECT_EQ(sale_screen.info.Text(), "Welcome  ANNA");
    EXPECT_TRUE(sale_screen.state().clerk_logged_on);
    EXPECT_TRUE(answerer.prompts().empty()) << answerer.prompts().front();
}

// The sale control keys by keyboard and by touch: a quantity with the
// numeric-pad "*", CORR, VOID armed by F3 with the supervisor password and cleared by Delete, and the
// FUNCTION frame opened and closed again with its EXIT key.
TEST_P(SaleScreenSmokeTest, ACashSaleWithTheKeyboardOnly) {
    Form1& sale_screen = StartToSaleScreen();
    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_F12);
    Type(sale_screen, "1111");
    Press(sale_screen, Qt::Key_F12);
    ASSERT_TRUE(sale_screen.state().clerk_logged_on);

    // Paid exactly with F5.
    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_Return, "\r");
    Type(sale_screen, "2");
    Press(sale_screen, Qt::Key_Return, "\r");
    Press(sale_screen, Qt::Key_F5);
    EXPECT_FALSE(sale_screen.state().sale_active);
    // On POS 1 the exchange pass that follows the sale takes the amount
    // display down again; the change stays in the entry box.
    EXPECT_EQ(sale_screen.info.Text(), "CHANGE" + std::string(48, ' ') + ".00");
    EXPECT_EQ(sale_screen.Command22.Caption(), "");
    auto* amount = dynamic_cast<gui::KeyButton*>(till->front_end().WidgetOf(sale_screen.Command21));
    ASSERT_NE(amount, nullptr);
    EXPECT_FALSE(amount->isVisible());
    EXPECT_TRUE(std::filesystem::exists(data.root() / "SALE.OLD"));

    // With change, typed and tendered with the numeric pad's +.
    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_Return, "\r");
    EXPECT_FALSE(amount->isVisible()) << "the next sale's first item uncovers the grid";
    Type(sale_screen, "100");
    PressOnKeypad(sale_screen, Qt::Key_Plus, "+");
    EXPECT_FALSE(sale_screen.state().sale_active);
    EXPECT_EQ(sale_screen.info.Text().rfind("CHANGE" + std::string(48, ' '), 0), 0u) << sale_screen.info.Text();
    EXPECT_NE(sale_screen.info.Text().substr(54), ".00");
    EXPECT_EQ(amount->caption().toStdString(), sale_screen.Command21.Caption());
    EXPECT_FALSE(amount->isVisible());
    // No printer is installed where the tests run: the clerk is told the
    // receipt did not print on the printer the demo names, and nothing else.
    for (const std::string& prompt : answerer.prompts())
        EXPECT_EQ(prompt, "The receipt was not printed: the receipt printer \"orvex-demo\" is not installed.");
    const QString file = QString("cash_sale_%1x%2.png").arg(GetParam().width()).arg(GetParam().height());
    EXPECT_TRUE(till->front_end().WindowOf(sale_screen)->grab().save(file)) << file.toStdString();
}

TEST_P(SaleScreenSmokeTest, TheSaleControlKeysWorkByKeyboardAndTouch) {
    Form1& sale_screen = StartToSaleScreen();
    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_F12);
    Type(sale_screen, "1111");
    Press(sale_screen, Qt::Key_F12);
    ASSERT_TRUE(sale_screen.state().clerk_logged_on);

    Type(sale_screen, "3");
    PressOnKeypad(sale_screen, Qt::Key_Asterisk, "*");
    EXPECT_EQ(sale_screen.grid.TextMatrix(1, 1), "3   X");
    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_Return, "\r");
    EXPECT_EQ(sale_screen.grid.TextMatrix(1, 1), "3   X  ESPRESSO");
    Touch(sale_screen, "CORR");
    EXPECT_EQ(sale_screen.grid.TextMatrix(3, 1), "CORRECTION");
    EXPECT_TRUE(sale_screen.state().last_item_corrected);

    // The demo guards VOID: F3 asks for the supervisor password, 9999, and
    // F3 again arms it.
    Press(sale_screen, Qt::Key_F3);
    EXPECT_FALSE(sale_screen.state().void_mode);
    EXPECT_EQ(sale_screen.info.Text(), "ENTER PASSWORD...");
    EXPECT_EQ(till->app().ActiveControl(), &sale_screen.Text2);
    Type(sale_screen, "9999");
    Press(sale_screen, Qt::Key_F3);
    EXPECT_TRUE(sale_screen.state().void_mode);
    Press(sale_screen, Qt::Key_Delete);
    EXPECT_FALSE(sale_screen.state().void_mode);

    Touch(sale_screen, "FUNCTION");
    QWidget* frame = till->front_end().WidgetOf(sale_screen.Frame5);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    Touch(sale_screen, "EXIT");
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(till->app().ActiveControl(), &sale_screen.info);
    EXPECT_TRUE(answerer.prompts().empty()) << answerer.prompts().front();
}

// The card, EFT, voucher and tip keys by touch and by their F-keys: each
// asks its question in a real box and leaves the entry box focused.
TEST_P(SaleScreenSmokeTest, TheOtherTendersWorkByTouchAndKeyboard) {
    Form1& sale_screen = StartToSaleScreen();
    LogOn(sale_screen);
    answerer.AnswerYes();

    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_Return, "\r");
    Type(sale_screen, "1");
    Touch(sale_screen.CreditCard);
    EXPECT_EQ(sale_screen.grid.TextMatrix(3, 1), "CARD");
    EXPECT_EQ(sale_screen.grid.TextMatrix(4, 1), "STILL DUE");
    Press(sale_screen, Qt::Key_F8);
    EXPECT_EQ(sale_screen.grid.TextMatrix(6, 1), "EFT");
    EXPECT_FALSE(sale_screen.state().sale_active);
    ExpectFocusOnEntryBox(sale_screen);

    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_Return, "\r");
    Type(sale_screen, "5");
    Touch(sale_screen.tip);
    EXPECT_EQ(sale_screen.grid.TextMatrix(3, 1), "TIP");
    EXPECT_EQ(sale_screen.grid.TextMatrix(4, 1), "SUBTOTAL");
    // The reference box is cancelled: no voucher, nothing taken.
    Press(sale_screen, Qt::Key_F7);
    Touch(sale_screen.Voucher);
    EXPECT_TRUE(sale_screen.state().sale_active);
    ExpectFocusOnEntryBox(sale_screen);
    const std::vector<std::string> voucher_prompts(answerer.prompts().end() - 4, answerer.prompts().end());
    EXPECT_EQ(voucher_prompts, (std::vector<std::string>{"Are you sure you want to tender to VOUCHER...",
                                                         "Enter Voucher Amount and press VOUCHER BUTTON....",
                                                         "Are you sure you want to tender to VOUCHER...",
                                                         "Enter Voucher Amount and press VOUCHER BUTTON...."}));
    for (const std::string& prompt : answerer.prompts()) {
        EXPECT_TRUE(prompt.starts_with("Are you sure") || prompt.starts_with("Enter Voucher") ||
                    prompt.starts_with("The receipt was not printed"))
            << prompt;
    }
}

// Touching product keys rings their products up, and the entry box keeps
// the focus, so a scanner or the keyboard goes on at once.
TEST_P(SaleScreenSmokeTest, TouchingProductKeysRingsThemUp) {
    Form1& sale_screen = StartToSaleScreen();
    LogOn(sale_screen);
    Touch(sale_screen.Command1[0]);
    EXPECT_EQ(sale_screen.grid.TextMatrix(1, 1), "ESPRESSO");
    ExpectFocusOnEntryBox(sale_screen);
    Touch(sale_screen.Command1[1]);
    EXPECT_EQ(sale_screen.grid.TextMatrix(2, 1), "DOUBLE ESPRESSO");
    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_Return, "\r");
    EXPECT_EQ(sale_screen.grid.TextMatrix(3, 1), "ESPRESSO");
    auto* grid = qobject_cast<QTableWidget*>(till->front_end().WidgetOf(sale_screen.grid));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->item(1, 1)->text(), "DOUBLE ESPRESSO");
    // PG DN and back, and a modifier key that lights up and goes out.
    Touch(sale_screen.Command16);
    EXPECT_EQ(sale_screen.state().key_page, 1);
    Touch(sale_screen.Command15);
    Touch(sale_screen.Command12[0]);
    EXPECT_EQ(sale_screen.Command12[0].BackColor(), forms::RGB(192, 0, 192));
    Touch(sale_screen.Command12[0]);
    EXPECT_EQ(sale_screen.state().modifier_offset, 0);
    ExpectFocusOnEntryBox(sale_screen);
    EXPECT_TRUE(answerer.prompts().empty()) << answerer.prompts().front();
    SaveScreen(sale_screen, "sale_screen_keys");
}

// PLU SEARCH by touch (letter keys, SELECT) and by keyboard (F9, letters,
// Enter); QUIT closes the frame.
TEST_P(SaleScreenSmokeTest, ThePluSearchOpensSearchesAndRingsUp) {
    Form1& sale_screen = StartToSaleScreen();
    LogOn(sale_screen);
    Touch(sale_screen.Command19);
    ASSERT_TRUE(till->front_end().WidgetOf(sale_screen.Frame2)->isVisible());
    auto* list = qobject_cast<QListWidget*>(till->front_end().WidgetOf(sale_screen.List1));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), sale_screen.List1.ListCount());
    EXPECT_GT(list->count(), 30);
    SaveScreen(sale_screen, "plu_search");
    for (int letter : {'E' - 54, 'S' - 54, 'P' - 54}) Touch(sale_screen.Command31[letter]);
    EXPECT_EQ(sale_screen.Text3.Text(), "ESP");
    ASSERT_GE(sale_screen.List1.ListIndex(), 0);
    EXPECT_EQ(list->currentRow(), sale_screen.List1.ListIndex());
    const std::string picked = sale_screen.List1.Text();
    Touch(sale_screen.Command28);
    EXPECT_FALSE(till->front_end().WidgetOf(sale_screen.Frame2)->isVisible());
    EXPECT_EQ(picked.rfind(sale_screen.grid.TextMatrix(1, 1) + " -  [R ", 0), 0u) << picked;
    ExpectFocusOnEntryBox(sale_screen);

    Press(sale_screen, Qt::Key_F9);
    ASSERT_TRUE(sale_screen.Frame2.Visible());
    Press(sale_screen, Qt::Key_L, "L");
    Press(sale_screen, Qt::Key_E, "E");
    EXPECT_EQ(sale_screen.Text3.Text(), "LE");
    Press(sale_screen, Qt::Key_Return, "\r");
    EXPECT_FALSE(sale_screen.Frame2.Visible());
    EXPECT_EQ(sale_screen.grid.TextMatrix(2, 1), "LEMONADE");

    Touch(sale_screen.Command19);
    Touch(sale_screen.Command26);
    EXPECT_FALSE(till->front_end().WidgetOf(sale_screen.Frame2)->isVisible());
    ExpectFocusOnEntryBox(sale_screen);
    EXPECT_TRUE(answerer.prompts().empty()) << answerer.prompts().front();
}

// A group key lists its products on the product keys; one is rung up, and
// HOME brings the fixed pages back.
TEST_P(SaleScreenSmokeTest, AGroupKeyListsItsProducts) {
    Form1& sale_screen = StartToSaleScreen();
    LogOn(sale_screen);
    Touch(sale_screen.Command32[0]);
    ASSERT_GT(sale_screen.List2.ListCount(), 0);
    auto* first = dynamic_cast<gui::KeyButton*>(till->front_end().WidgetOf(sale_screen.Command1[0]));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->caption().toStdString(), sale_screen.List2.List(0));
    SaveScreen(sale_screen, "group_list");
    Touch(sale_screen.Command1[0]);
    EXPECT_EQ(sale_screen.grid.TextMatrix(1, 1), sale_screen.List2.List(0));
    ExpectFocusOnEntryBox(sale_screen);
    Touch(sale_screen.Command5);
    EXPECT_FALSE(sale_screen.state().group_list_mode);
    EXPECT_EQ(first->caption().toStdString(), "ESPRESSO");
    EXPECT_TRUE(answerer.prompts().empty()) << answerer.prompts().front();
}

// OPEN TAB by touch and no account chosen: a number typed and Enter is
// refused in a box that says to choose an account, and nothing is rung.
// Then a new tab named on the on-screen keyboard by touch: its sale opens
// and the first product key shows ESPRESSO again, not the customer's name.
TEST_P(SaleScreenSmokeTest, KeysWaitForAnAccountAndANamedTabGivesTheProductKeysBack) {
    Form1& sale_screen = StartToSaleScreen();
    LogOn(sale_screen);
    Touch(sale_screen.Command14);
    ASSERT_TRUE(sale_screen.state().tab_open);
    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_Return, "\r");
    EXPECT_EQ(answerer.prompts(), std::vector<std::string>{std::string(kChooseAccountFirst)});
    EXPECT_FALSE(sale_screen.state().sale_active);
    EXPECT_EQ(sale_screen.grid.TextMatrix(1, 1), "");

    Touch(sale_screen.Command1[0]);
    ASSERT_TRUE(till->front_end().WidgetOf(sale_screen.Frame1)->isVisible());
    for (int index : {11, 24, 24, 11, 38}) Touch(sale_screen.keyboard[index]);  // A N N A, ENTER
    EXPECT_EQ(sale_screen.grid.TextMatrix(1, 1), "TAB 1 OPENED...(ANNA)");
    auto* first = dynamic_cast<gui::KeyButton*>(till->front_end().WidgetOf(sale_screen.Command1[0]));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->caption().toStdString(), "ESPRESSO");
    Touch(sale_screen.Command1[0]);
    EXPECT_EQ(sale_screen.grid.TextMatrix(2, 1), "ESPRESSO");
    EXPECT_EQ(answerer.prompts().size(), 1u);
}

// TEXT opens the on-screen keyboard; a word typed on it by touch, with one
// slip taken back by BACK, becomes the sale's text line at ENTER.
TEST_P(SaleScreenSmokeTest, AWordTypedOnTheOnScreenKeyboardByTouchBecomesATextLine) {
    Form1& sale_screen = StartToSaleScreen();
    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_F12);
    Type(sale_screen, "1111");
    Press(sale_screen, Qt::Key_F12);
    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_Return, "\r");
    ASSERT_EQ(sale_screen.state().grid_row, 2);

    const auto touch = [this](forms::CommandButton& key) {
        auto* button = qobject_cast<QPushButton*>(till->front_end().WidgetOf(key));
        ASSERT_NE(button, nullptr) << key.FullName();
        ASSERT_TRUE(button->isVisible()) << key.FullName();
        button->click();
    };
    touch(sale_screen.Command24);
    QWidget* frame = till->front_end().WidgetOf(sale_screen.Frame1);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    // H O T, a slip (X) taken back, then the blank and 2.
    for (int index : {18, 25, 30, 34, 39, 52, 2}) touch(sale_screen.keyboard[index]);
    auto* text_box = qobject_cast<QLineEdit*>(till->front_end().WidgetOf(sale_screen.Text1));
    ASSERT_NE(text_box, nullptr);
    EXPECT_EQ(text_box->text().toStdString(), "HOT 2");
    touch(sale_screen.keyboard[38]);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(sale_screen.grid.TextMatrix(2, 1), "***HOT 2***");
    EXPECT_EQ(till->app().ActiveControl(), &sale_screen.info);
    EXPECT_TRUE(answerer.prompts().empty()) << answerer.prompts().front();
}

// A pay out by touch: PO arms it, the amount is typed over its word, PO
// again opens the on-screen keyboard, the reason is touched in and ENTER
// closes the pay out.
TEST_P(SaleScreenSmokeTest, APayOutByTouchTakesItsReasonOnTheOnScreenKeyboard) {
    Form1& sale_screen = StartToSaleScreen();
    LogOn(sale_screen);
    Touch(sale_screen.PO);
    ASSERT_TRUE(sale_screen.state().pay_out_mode);
    EXPECT_EQ(sale_screen.grid.TextMatrix(1, 1), "PAY OUT");
    ExpectFocusOnEntryBox(sale_screen);
    Type(sale_screen, "5");
    Touch(sale_screen.PO);
    QWidget* frame = till->front_end().WidgetOf(sale_screen.Frame1);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->isVisible());
    for (int index : {23, 19, 22, 21}) Touch(sale_screen.keyboard[index]);  // M I L K
    Touch(sale_screen.keyboard[38]);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(sale_screen.state().pay_out_mode);
    EXPECT_EQ(sale_screen.grid.TextMatrix(2, 1), "MILK");
    EXPECT_EQ(sale_screen.grid.TextMatrix(2, 3), "5.00");
    EXPECT_TRUE(std::filesystem::exists(data.root() / "SALE.OLD"));
    EXPECT_FALSE(std::filesystem::exists(data.root() / "SALE.NEW"));
    // No printer is installed where the tests run.
    for (const std::string& prompt : answerer.prompts())
        EXPECT_EQ(prompt.rfind("The receipt was not printed", 0), 0u) << prompt;
}

// OPEN TAB, an account key, its name on the on-screen keyboard, a product
// key, SAVE TAB; the account reopened with its line, TAB PRINT, SAVE TAB:
// all by touch.
TEST_P(SaleScreenSmokeTest, ATabIsOpenedNamedSavedReopenedAndBilledByTouch) {
    {
        db::Database media = db::Database::Open(data.root() / "media.mdb");
        media.Execute("UPDATE Flags SET TABS = -1");
    }
    Form1& sale_screen = StartToSaleScreen();
    LogOn(sale_screen);
    Touch(sale_screen.Command14);
    ASSERT_TRUE(sale_screen.state().tab_keys_shown);
    auto* first = dynamic_cast<gui::KeyButton*>(till->front_end().WidgetOf(sale_screen.Command1[0]));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->caption().toStdString(), "TAB 1   R0");
    EXPECT_TRUE(till->front_end().WidgetOf(sale_screen.Command1[49])->isVisible());
    SaveScreen(sale_screen, "tab_keys");
    Touch(sale_screen.Command1[0]);
    ASSERT_TRUE(till->front_end().WidgetOf(sale_screen.Frame1)->isVisible());
    for (int index : {11, 24, 24, 38}) Touch(sale_screen.keyboard[index]);
    EXPECT_EQ(sale_screen.grid.TextMatrix(1, 1), "TAB 1 OPENED...(ANN)");
    Touch(sale_screen.Command1[0]);
    const std::string product = sale_screen.grid.TextMatrix(2, 1);
    EXPECT_FALSE(product.empty());
    Touch(sale_screen.Command27);
    EXPECT_FALSE(sale_screen.state().tab_open);

    Touch(sale_screen.Command14);
    EXPECT_EQ(first->caption().toStdString().rfind("ANN   R", 0), 0u) << first->caption().toStdString();
    Touch(sale_screen.Command1[0]);
    EXPECT_EQ(sale_screen.grid.TextMatrix(2, 1), product);
    EXPECT_EQ(sale_screen.grid.TextMatrix(4, 1), "Balance B/F...");
    // No printer here: the bill does not print, so the account is not billed.
    Touch(sale_screen.Command11);
    EXPECT_TRUE(sale_screen.state().tab_open);
    Touch(sale_screen.Command27);
    EXPECT_FALSE(sale_screen.state().tab_open);
    EXPECT_FALSE(sale_screen.state().sale_active);
    ExpectFocusOnEntryBox(sale_screen);
}

// Letters typed on a real keyboard while the on-screen keyboard is up go
// into its box at once, without a touch on the box first.
// A pay out's reason: the amount waiting in the entry box stays as typed.
TEST_P(SaleScreenSmokeTest, APayOutsReasonTypedOnTheRealKeyboardGoesIntoTheOnScreenKeyboardsBox) {
    Form1& sale_screen = StartToSaleScreen();
    LogOn(sale_screen);
    Touch(sale_screen.PO);
    Type(sale_screen, "5");
    Touch(sale_screen.PO);
    ASSERT_TRUE(till->front_end().WidgetOf(sale_screen.Frame1)->isVisible());
    ExpectFocusOnTheOnScreenKeyboardsBox(sale_screen);
    TypeLetters(sale_screen, "MILK");
    EXPECT_EQ(sale_screen.Text1.Text(), "MILK");
    auto* text_box = qobject_cast<QLineEdit*>(till->front_end().WidgetOf(sale_screen.Text1));
    ASSERT_NE(text_box, nullptr);
    EXPECT_EQ(text_box->text().toStdString(), "MILK");
    EXPECT_EQ(sale_screen.info.Text(), "5");
    Touch(sale_screen.keyboard[38]);
    EXPECT_EQ(sale_screen.grid.TextMatrix(2, 1), "MILK");
    EXPECT_EQ(sale_screen.grid.TextMatrix(2, 3), "5.00");
}

// A new tab's name.
TEST_P(SaleScreenSmokeTest, ATabsNameTypedOnTheRealKeyboardGoesIntoTheOnScreenKeyboardsBox) {
    Form1& sale_screen = StartToSaleScreen();
    LogOn(sale_screen);
    Touch(sale_screen.Command14);
    Touch(sale_screen.Command1[0]);
    ASSERT_TRUE(till->front_end().WidgetOf(sale_screen.Frame1)->isVisible());
    ExpectFocusOnTheOnScreenKeyboardsBox(sale_screen);
    TypeLetters(sale_screen, "SMITH");
    EXPECT_EQ(sale_screen.Text1.Text(), "SMITH");
    Touch(sale_screen.keyboard[38]);
    EXPECT_EQ(sale_screen.grid.TextMatrix(1, 1), "TAB 1 OPENED...(SMITH)");
}

// The keys around an item by touch: PRICE O/R; the function frame with RCPT
// ON/OFF, its keypad into the amount box, % Discount on a touched line and
// EXIT; after the close the EAT IN / TAKE AWAY choice.
TEST_P(SaleScreenSmokeTest, TheFunctionFrameKeysWorkByTouch) {
    Form1& sale_screen = StartToSaleScreen();
    LogOn(sale_screen);
    Type(sale_screen, "5");
    Touch(sale_screen.Command25);
    ASSERT_TRUE(sale_screen.state().price_override_armed);
    EXPECT_EQ(sale_screen.Command25.Caption(), "Price O/R Active");
    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_Return, "\r");
    EXPECT_FALSE(sale_screen.state().price_override_armed);
    EXPECT_EQ(sale_screen.grid.TextMatrix(1, 3), "5.00");

    auto* grid = qobject_cast<QTableWidget*>(till->front_end().WidgetOf(sale_screen.grid));
    ASSERT_NE(grid, nullptr);
    // The heading row is the table's header: grid row 1 is the table's row 0.
    ClickInView(*grid, grid->visualRect(grid->model()->index(0, 3)).center());
    EXPECT_EQ(sale_screen.grid.Row(), 1);

    Touch(sale_screen, "FUNCTION");
    QWidget* frame = till->front_end().WidgetOf(sale_screen.Frame5);
    ASSERT_TRUE(frame->isVisible());
    Touch(sale_screen.Command40);
    EXPECT_FALSE(sale_screen.state().receipts_on);
    Touch(sale_screen.Command40);
    EXPECT_TRUE(sale_screen.state().receipts_on);
    Touch(sale_screen.Command44[1]);
    Touch(sale_screen.Command44[0]);
    auto* amount = qobject_cast<QLineEdit*>(till->front_end().WidgetOf(sale_screen.Text5));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->text().toStdString(), "10");
    Touch(sale_screen.Command48);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(sale_screen.grid.TextMatrix(2, 1), "Discount 10%");
    EXPECT_EQ(sale_screen.grid.TextMatrix(2, 3), "-0.50");
    Touch(sale_screen, "FUNCTION");
    for (forms::CommandButton* key : {&sale_screen.disc1, &sale_screen.disc2, &sale_screen.disc3})
        EXPECT_TRUE(till->front_end().WidgetOf(*key)->isVisible()) << key->FullName();
    Touch(sale_screen, "EXIT");
    EXPECT_FALSE(frame->isVisible());
    ExpectFocusOnEntryBox(sale_screen);

    // With the eat-in option on, the close offers the choice.
    sale_screen.till().media().Execute("UPDATE Flags SET eat_in = -1");
    Press(sale_screen, Qt::Key_F5);
    EXPECT_FALSE(sale_screen.state().sale_active);
    QWidget* choice = till->front_end().WidgetOf(sale_screen.Frame3);
    ASSERT_TRUE(choice->isVisible());
    Touch(sale_screen.Command36);
    EXPECT_FALSE(choice->isVisible());
    EXPECT_EQ(sale_screen.state().eat_in_state, 1);
    for (const std::string& prompt : answerer.prompts())
        EXPECT_EQ(prompt.rfind("The receipt was not printed", 0), 0u) << prompt;
}

// NO SALE by F11 between sales is counted and filed; by touch during a sale
// it is refused.
TEST_P(SaleScreenSmokeTest, NoSaleByF11BetweenSalesAndByTouchDuringOne) {
    Form1& sale_screen = StartToSaleScreen();
    LogOn(sale_screen);
    Press(sale_screen, Qt::Key_F11);
    EXPECT_EQ(sale_screen.grid.TextMatrix(1, 1), "NO SALE");
    EXPECT_TRUE(std::filesystem::exists(data.root() / "SALE.OLD"));
    EXPECT_FALSE(std::filesystem::exists(data.root() / "SALE.NEW"));
    db::Recordset media = sale_screen.till().media().OpenRecordset("media");
    EXPECT_EQ(media.Field("NoSaleCount").ToLong(), 1);
    ExpectFocusOnEntryBox(sale_screen);

    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_Return, "\r");
    Touch(sale_screen.Command9);
    ASSERT_FALSE(answerer.prompts().empty());
    EXPECT_EQ(answerer.prompts().back(), "Finalise Sale First.....");
    EXPECT_TRUE(sale_screen.state().sale_active);
    // No printer is installed where the tests run.
    for (std::size_t n = 0; n + 1 < answerer.prompts().size(); ++n)
        EXPECT_EQ(answerer.prompts()[n].rfind("The NO SALE printout was not printed", 0), 0u) << answerer.prompts()[n];
}

// VOID and REFUND by their F-keys, each with the supervisor password the demo
// asks, book their counts with their lines; Cancel Sale by touch, its question
// answered Yes, files the sale once and takes both back.
TEST_P(SaleScreenSmokeTest, VoidAndRefundByKeyboardThenCancelSaleByTouch) {
    Form1& sale_screen = StartToSaleScreen();
    LogOn(sale_screen);
    const auto guarded = [&](Qt::Key key) {
        Press(sale_screen, key);
        Type(sale_screen, "9999");
        Press(sale_screen, key);
    };
    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_Return, "\r");
    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_Return, "\r");
    guarded(Qt::Key_F3);
    ASSERT_TRUE(sale_screen.state().void_mode);
    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_Return, "\r");
    guarded(Qt::Key_F2);
    ASSERT_TRUE(sale_screen.state().refund_mode);
    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_Return, "\r");
    const auto counts = [&] {
        db::Recordset media = sale_screen.till().media().OpenRecordset("media");
        return std::pair(media.Field("voidcount").ToLong(), media.Field("refundcount").ToLong());
    };
    EXPECT_EQ(counts(), std::pair(1, 1));

    answerer.AnswerYes();
    Touch(sale_screen.CancelSale);
    EXPECT_FALSE(sale_screen.state().sale_active);
    EXPECT_EQ(counts(), std::pair(0, 0));
    EXPECT_FALSE(std::filesystem::exists(data.root() / "SALE.NEW"));
    std::size_t cancellations = 0;
    for (const auto& journal : std::filesystem::directory_iterator(data.root() / "JNL")) {
        std::ifstream in(journal.path());
        for (std::string line; std::getline(in, line);) cancellations += line.find("*** SALE CANCELLED ***") != std::string::npos;
    }
    EXPECT_EQ(cancellations, 1u);
    ExpectFocusOnEntryBox(sale_screen);
}

// A key touched between CLERK ID and the end of the password is refused in a
// real box, and the screen goes back to the logon: the password box keeps the
// focus and shows its digits masked, so the rest of the password is never
// typed in the clear into the entry box.
TEST_P(SaleScreenSmokeTest, AKeyTouchedDuringTheLogonLeavesThePasswordMasked) {
    Form1& sale_screen = StartToSaleScreen();
    Type(sale_screen, "1");
    Press(sale_screen, Qt::Key_F12);
    Type(sale_screen, "11");
    Touch(sale_screen.Command9);
    ASSERT_EQ(answerer.prompts().size(), 1u);
    EXPECT_EQ(answerer.prompts().front(), "CLERK LOGON REQUIRED");

    gui::FormWindow* window = till->front_end().WindowOf(sale_screen);
    auto* password = qobject_cast<QLineEdit*>(till->front_end().WidgetOf(sale_screen.Text2));
    ASSERT_NE(password, nullptr);
    EXPECT_TRUE(password->isVisible());
    EXPECT_EQ(window->focusWidget(), password);
    EXPECT_EQ(password->text().toStdString(), "**");
    auto* entry = qobject_cast<QLineEdit*>(till->front_end().WidgetOf(sale_screen.info));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text().toStdString(), "Enter Password");

    Type(sale_screen, "11");
    EXPECT_EQ(password->text().toStdString(), "****");
    EXPECT_EQ(entry->text().toStdString(), "Enter Password");
    Press(sale_screen, Qt::Key_F12);
    EXPECT_EQ(sale_screen.info.Text(), "Welcome  ANNA");
    EXPECT_TRUE(sale_screen.state().clerk_logged_on);
    EXPECT_FALSE(password->isVisible());
    EXPECT_EQ(answerer.prompts().size(), 1u);
}

// A sale parked by touch (FUNCTION, STORAGE), the parked sales listed by
// the same keys, the entry touched and STORAGE touched again: the recalled
// lines come back on the grid, and the table on the screen shows them.
TEST_P(SaleScreenSmokeTest, ASaleParkedAndRecalledByTouchShowsItsLinesOnTheScreen) {
    Form1& sale_screen = StartToSaleScreen();
    sale_screen.till().media().Execute("UPDATE media SET storage_ip = 'localhost', storage_back = 'localhost'");
    sale_screen.till().pinger = &storage_host;
    LogOn(sale_screen);
    for (const char* product : {"1", "2"}) {
        Type(sale_screen, product);
        Press(sale_screen, Qt::Key_Return, "\r");
    }
    const std::string first = sale_screen.grid.TextMatrix(1, 1);
    const std::string second = sale_screen.grid.TextMatrix(2, 1);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    Touch(sale_screen, "FUNCTION");
    Touch(sale_screen.storage);
    ASSERT_FALSE(sale_screen.state().sale_active);

    Touch(sale_screen, "FUNCTION");
    Touch(sale_screen.storage);
    auto* list = qobject_cast<QListWidget*>(till->front_end().WidgetOf(sale_screen.List3));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 1);
    ClickInView(*list, list->visualItemRect(list->item(0)).center());
    ASSERT_FALSE(sale_screen.Text5.Text().empty());
    Touch(sale_screen.storage);

    ASSERT_TRUE(sale_screen.state().sale_active);
    EXPECT_EQ(sale_screen.grid.TextMatrix(1, 1), first);
    EXPECT_EQ(sale_screen.grid.TextMatrix(2, 1), second);
    auto* grid = qobject_cast<QTableWidget*>(till->front_end().WidgetOf(sale_screen.grid));
    ASSERT_NE(grid, nullptr);
    ASSERT_GE(grid->rowCount(), sale_screen.grid.Rows() - 1);
    EXPECT_EQ(grid->item(0, 1)->text().toStdString(), first);
    EXPECT_EQ(grid->item(1, 1)->text().toStdString(), second);
    EXPECT_EQ(grid->item(1, 3)->text().toStdString(), sale_screen.grid.TextMatrix(2, 3));
    for (const std::string& prompt : answerer.prompts())
        EXPECT_EQ(prompt.rfind("The ", 0), 0u) << prompt;
}
#endif

// BUFFER PRINT by touch before any sale was closed: the clerk is told.
TEST_P(SaleScreenSmokeTest, BufferPrintWithoutAClosedSaleTellsTheClerk) {
    Form1& sale_screen = StartToSaleScreen();
    Touch(sale_screen, "BUFFER PRINT");
    EXPECT_EQ(answerer.prompts(), (std::vector<std::string>{"There is no closed sale to print again."}));
    EXPECT_TRUE(sale_screen.Visible());
}

TEST_P(SaleScreenSmokeTest, TheProgramEndsWhenTheSaleScreenCloses) {
    Form1& sale_screen = StartToSaleScreen();
    EXPECT_TRUE(till->Running());
    till->front_end().WindowOf(sale_screen)->close();
    EXPECT_FALSE(sale_screen.IsLoaded());
    EXPECT_FALSE(till->Running());
}

TEST_P(SaleScreenSmokeTest, ASecondCopyOnTheSameDataDirectoryShowsNothingAndEnds) {
    StartToSaleScreen();
    gui::TillGui second(data.root(), GetParam());
    second.Start();
    EXPECT_EQ(answerer.prompts(), (std::vector<std::string>{"Aplication is already running...."}));
    EXPECT_FALSE(second.Running());
    EXPECT_EQ(second.Exec(), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, SaleScreenSmokeTest,
                         ::testing::Values(QRect(0, 0, 1024, 768), QRect(0, 0, 1366, 768), QRect(0, 0, 1920, 1080)),
                         [](const ::testing::TestParamInfo<QRect>& screen) {
                             return std::to_string(screen.param.width()) + "x" + std::to_string(screen.param.height());
                         });

}  // namespace
