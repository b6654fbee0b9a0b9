// The front end mirrors forms into widgets and feeds input back as events.
#include <memory>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QWheelEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QThread>
#include <QStyle>
#include <QStyleOptionButton>
#include <QFontMetrics>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gui/form_window.h"
#include "gui/front_end.h"
#include "gui/key_button.h"
#include "gui/qt_colors.h"
#include "gui/qt_dialog_host.h"
#include "gui_test_support.h"
#include "platform/basic/clock.h"
#include "test_forms.h"

// Screens in test names and messages as 1366x768.
void PrintTo(const QRect& screen, std::ostream* out) { *out << screen.width() << "x" << screen.height(); }

namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// Every test gets a fresh FrontEnd and a shown ScreenForm. The members are built in the order they
// are declared, so clock and dialogs exist before app takes them, and app exists before the front
// end and form are made in SetUp.
class FrontEndTest : public ::testing::Test {
protected:
    // The default screen is the 1024x768 design size, so widget places equal the designed ones.
    // ScreenSizeTest passes other screens in through this constructor.
    explicit FrontEndTest(QRect screen = QRect(0, 0, 1024, 768)) : screen_(screen) { TestQtApplication(); }

    void SetUp() override {
        front_end = std::make_unique<gui::FrontEnd>(app, dialogs, gui::FrontEndOptions{{"Screen"}, screen_});
        form = std::make_unique<ScreenForm>(app, trace);
        form->Show();
        // The trace is cleared after showing and pumping. Events caused by opening the form
        // therefore never appear in the traces that tests compare whole.
        front_end->Pump();
        trace.clear();
    }

    void TearDown() override {
        // The form is released first, while the front end that mirrors it still exists.
        // ProcessQtEvents then runs whatever the event loop still holds.
        form.reset();
        front_end.reset();
        ProcessQtEvents();
    }

    template <class W>
    W& WidgetOf(const forms::Control& control) {
        QWidget* widget = front_end->WidgetOf(control);
        // The expectation reports a missing widget by the control's full name. The dynamic_cast
        // below fails both for a null widget and for a widget of another class, and the exception
        // fails the test, so callers need no null checks.
        EXPECT_NE(widget, nullptr) << control.FullName();
        auto* typed = dynamic_cast<W*>(widget);
        if (typed == nullptr) throw std::runtime_error("no widget of that kind for " + control.FullName());
        return *typed;
    }

    // This dereferences without a check and relies on SetUp having shown the form.
    gui::FormWindow& Window() { return *front_end->WindowOf(*form); }

    // A key as the keyboard (or a keyboard-wedge scanner) sends it.
    void Press(QWidget& target, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        // sendEvent delivers synchronously, so the press and the release are both handled before
        // Press returns, with no event loop running.
        QApplication::sendEvent(&target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(&target, &up);
    }
    void Type(QWidget& target, const QString& text) {
        // The key code is the upper-case character, and the text keeps the character as typed. For
        // example, 'b' sends key 66 with text "b", and '1' sends 49, which is the code the key
        // traces expect.
        for (QChar character : text) Press(target, character.toUpper().unicode(), QString(character));
    }

    QRect screen_;
    basic::SystemClock clock;
    gui::QtDialogHost dialogs;
    forms::Application app{clock, dialogs, "orvex"};
    std::unique_ptr<gui::FrontEnd> front_end;
    // The forms append their event handlers' reports here, for example "Command1_Click 1".
    std::vector<std::string> trace;
    std::unique_ptr<ScreenForm> form;
};

TEST_F(FrontEndTest, ShowsTheFormsControlsWithTheirCaptions) {
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(Window().windowTitle(), "Test Till");
    EXPECT_EQ(WidgetOf<gui::KeyButton>(form->Command1(0)).caption(), "CASH");
    // The leading spaces and the run of inner spaces survive into the button's caption.
    EXPECT_EQ(WidgetOf<gui::KeyButton>(form->Command1(1)).caption(), "  CLERK   ID");
    EXPECT_EQ(WidgetOf<QLabel>(form->Label1).text(), "TOTAL");
    EXPECT_EQ(WidgetOf<QGroupBox>(form->Frame1).title(), "Function Keys");
    EXPECT_EQ(WidgetOf<QTableWidget>(form->grid).horizontalHeaderItem(1)->text(), "DESCRIPTION");
    // A control in a frame sits in the frame's widget.
    EXPECT_EQ(WidgetOf<QPushButton>(form->storage).parentWidget(), &WidgetOf<QGroupBox>(form->Frame1));
}

TEST_F(FrontEndTest, ModelChangesShowAtOnce) {
    form->Command1(0).SetCaption("CARD");
    form->info.SetText("1234");
    form->info.SetSelStart(1);
    form->info.SetSelLength(2);
    form->Label1.SetBackColor(forms::vbYellow);
    form->Frame1.SetVisible(true);
    form->Command1(1).SetEnabled(false);
    form->List1.AddItem("BEER");
    form->List1.AddItem("COKE");
    form->List1.SetListIndex(1);

    EXPECT_EQ(WidgetOf<gui::KeyButton>(form->Command1(0)).caption(), "CARD");
    auto& entry = WidgetOf<QLineEdit>(form->info);
    EXPECT_EQ(entry.text(), "1234");
    // SelStart 1 with SelLength 2 over "1234" selects the characters "23".
    EXPECT_EQ(entry.selectedText(), "23");
    EXPECT_EQ(WidgetOf<QLabel>(form->Label1).palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_TRUE(WidgetOf<QGroupBox>(form->Frame1).isVisible());
    // storage is checked because it lies inside Frame1 and becomes visible with it.
    EXPECT_TRUE(WidgetOf<QPushButton>(form->storage).isVisible());
    EXPECT_FALSE(WidgetOf<QPushButton>(form->Command1(1)).isEnabled());
    auto& list = WidgetOf<QListWidget>(form->List1);
    ASSERT_EQ(list.count(), 2);
    // ListIndex 1 is the zero-based row, so it is COKE, the second item added.
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.item(1)->text(), "COKE");
}

TEST_F(FrontEndTest, GridShowsCellsColoursAndTheCurrentCell) {
    form->grid.SetRows(3);
    form->grid.SetTextMatrix(1, 0, "101");
    form->grid.SetTextMatrix(1, 1, "COKE");
    form->grid.SetRow(1);
    form->grid.SetCol(1);
    form->grid.SetCellBackColor(forms::vbYellow);

    auto& table = WidgetOf<QTableWidget>(form->grid);
    // The model's 3 rows include its heading row 0, which is shown as the header. Model row 1 is
    // therefore table row 0.
    ASSERT_EQ(table.rowCount(), 2);  // the heading row is the header
    EXPECT_EQ(table.item(0, 0)->text(), "101");
    EXPECT_EQ(table.item(0, 1)->text(), "COKE");
    EXPECT_EQ(table.item(0, 1)->background().color(), QColor(255, 255, 0));
    // The current cell at model (1,1) took the yellow, and the cell beside it keeps the window
    // background.
    EXPECT_EQ(table.item(0, 0)->background().color(), gui::ToQColor(forms::vbWindowBackground));
    form->grid.SetFixedCols(1);
    // After one fixed column is set, column 0 shows in the button-face colour instead.
    EXPECT_EQ(table.item(0, 0)->background().color(), gui::ToQColor(forms::vbButtonFace));
    EXPECT_EQ(table.currentRow(), 0);
    EXPECT_EQ(table.currentColumn(), 1);

    form->grid.Clear();
    // After Clear the cell's text is empty.
    EXPECT_EQ(table.item(0, 1)->text(), "");
}

TEST_F(FrontEndTest, GridScrollsWithTheModelAndTheModelWithTheUser) {
    form->grid.SetRows(40);
    auto& table = WidgetOf<QTableWidget>(form->grid);
    form->grid.SetTopRow(10);
    // Model TopRow 10 is scroll value 9, because the heading row is not a scrolled row.
    EXPECT_EQ(table.verticalScrollBar()->value(), 9);
    table.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // One scroll step takes the value from 9 to 10, and the model reads it back as TopRow 11.
    EXPECT_EQ(form->grid.TopRow(), 11);
    // Rows added by the program do not move what the model has in view.
    form->grid.SetRows(60);
    EXPECT_EQ(form->grid.TopRow(), 11);
}

// Row 3 at the middle of the width is inside the key's fill, above the caption. The first grab
// shows Command1(2)'s stored colour, and a grab after SetBackColor shows the new green.
TEST_F(FrontEndTest, GraphicalKeysShowTheirColourAndCaptionsWrap) {
    auto& key = WidgetOf<gui::KeyButton>(form->Command1(2));
    const QImage picture = key.grab().toImage();
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, 3), QColor(255, 86, 117));
    form->Command1(2).SetBackColor(forms::vbGreen);
    EXPECT_EQ(key.grab().toImage().pixelColor(picture.width() / 2, 3), QColor(0, 255, 0));
}

TEST_F(FrontEndTest, KeysGoToTheModelInKeyPreviewOrderAndTheModelOwnsTheText) {
    auto& entry = WidgetOf<QLineEdit>(form->info);
    form->info.SetFocus();
    trace.clear();
    Type(entry, "15");
    // The '5' key press reaches both handlers but is refused, so only the '1' is kept.
    EXPECT_EQ(form->info.Text(), "1");
    EXPECT_EQ(entry.text(), "1");  // the refused 5 never shows
    // KeyDown and KeyPress reach the form before the control. Change follows only the accepted
    // '1': for '5' the trace ends at info_KeyPress 53.
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "Form_KeyDown 49 0", "info_KeyDown 49 0", "Form_KeyPress 49", "info_KeyPress 49",
                         "info_Change 1", "Form_KeyDown 53 0", "info_KeyDown 53 0", "Form_KeyPress 53",
                         "info_KeyPress 53"}));
}

TEST_F(FrontEndTest, KeysTypeIntoTheFocusedBoxWhicheverWidgetQtHadFocused) {
    form->info.SetFocus();
    // A keyboard-wedge scanner types the code and Enter; a card reader its track.
    auto& elsewhere = WidgetOf<QPushButton>(form->Command1(0));
    // The keys go to a button widget, yet they land in info because the model's focus decides the
    // target.
    Type(elsewhere, "6001");
    Type(elsewhere, ";12?");
    EXPECT_EQ(form->info.Text(), "6001;12?");
    Press(elsewhere, Qt::Key_Return, "\r");
    // Enter arrives as KeyPress 13 in info, the focused box.
    EXPECT_THAT(trace, IsSupersetOf({"info_KeyPress 13"}));
    // Ctrl+D from a scanner arrives as Chr(4).
    trace.clear();
    // Ctrl+D with text Chr(4) becomes KeyPress 4, not the letter D.
    Press(elsewhere, Qt::Key_D, QString(QChar(4)), Qt::ControlModifier);
    EXPECT_THAT(trace, IsSupersetOf({"info_KeyPress 4"}));
}

TEST_F(FrontEndTest, NumericPadKeysKeepTheirOwnCodes) {
    form->info.SetFocus();
    trace.clear();
    Press(Window(), Qt::Key_Asterisk, "*", Qt::KeypadModifier);
    Press(Window(), Qt::Key_7, "7", Qt::KeypadModifier);
    // Keypad keys send their own KeyDown codes, 106 for '*' and 103 for '7', not the 55 that Type
    // sends for a main-row '7'. KeyPress still carries the character, so the text reads "*7".
    EXPECT_THAT(trace, IsSupersetOf({"info_KeyDown 106 0", "info_KeyPress 42", "info_KeyDown 103 0"}));
    EXPECT_EQ(form->info.Text(), "*7");
}

TEST_F(FrontEndTest, ClicksAndTouchesBecomeClickEventsAndMoveTheFocus) {
    WidgetOf<QPushButton>(form->Command1(1)).click();
    EXPECT_EQ(trace, (std::vector<std::string>{"Command1_Click 1"}));
    EXPECT_EQ(app.ActiveControl(), &form->Command1(1));
    // An offscreen window that is not active cannot take Qt focus, so a widget with focus is only
    // required when the window is active.
    EXPECT_TRUE(WidgetOf<QPushButton>(form->Command1(1)).hasFocus() || !Window().isActiveWindow());

    form->grid.SetRows(3);
    trace.clear();
    emit WidgetOf<QTableWidget>(form->grid).cellClicked(1, 2);
    // Table row 1 is model row 2 because of the header. The column index passes through unchanged,
    // which gives "2,2".
    EXPECT_EQ(trace, (std::vector<std::string>{"grid_Click 2,2"}));

    form->List1.AddItem("BEER");
    form->List1.AddItem("COKE");
    trace.clear();
    auto& list = WidgetOf<QListWidget>(form->List1);
    emit list.itemClicked(list.item(0));
    // A list click reports the item's text.
    EXPECT_EQ(trace, (std::vector<std::string>{"List1_Click BEER"}));
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    // Returning false lets the paint event go on to the widget, so counting does not change what
    // is drawn.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A handler that waits (the scale, DoEvents) still has what it changed
// drawn, while the model's timers wait for it to end.
TEST_F(FrontEndTest, TheScreenIsDrawnWhileAHandlerWaits) {
    auto& key = WidgetOf<QPushButton>(form->Command1(1));
    PaintCounter counter;
    key.installEventFilter(&counter);
    // Pending paints from setup are flushed here, and the count is reset below, so only paints
    // during RefreshScreen are counted.
    ProcessQtEvents();
    form->Timer1.SetInterval(1);
    // With a 1 ms interval, the 20 ms sleep leaves the timer overdue. The empty trace below shows
    // that RefreshScreen painted the new caption without running the tick.
    form->Timer1.SetEnabled(true);
    trace.clear();
    counter.paints = 0;

    form->Command1(1).SetCaption("WEIGHING");
    QThread::msleep(20);
    app.RefreshScreen();
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(dynamic_cast<gui::KeyButton&>(key).caption().toStdString(), "WEIGHING");
    EXPECT_EQ(trace, std::vector<std::string>{});
    // The timer is stopped so it cannot fire during the rest of the test or teardown.
    form->Timer1.SetEnabled(false);
}

TEST_F(FrontEndTest, ComboPicksGoToTheModelAndTheWheelPicksNothing) {
    auto& combo = WidgetOf<QComboBox>(form->Combo1);
    ASSERT_EQ(combo.count(), 2);
    emit combo.activated(1);
    // Index 1 of the two items is reported through the model's Click with that item's text.
    EXPECT_EQ(trace, (std::vector<std::string>{"Combo1_Click PRICE 2"}));
    EXPECT_EQ(combo.currentIndex(), 1);
    QWheelEvent wheel(QPointF(5, 5), combo.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&combo, &wheel);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(form->Combo1.ListIndex(), 1);
}

TEST_F(FrontEndTest, EscapeDoesNotAnswerAYesNoQuestion) {
    int answer = 0;
    WhenDialogShows([&](QWidget& dialog) {
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &escape);
        QApplication::processEvents();
        // After Escape and an event pass, the box is still open, so only the explicit No click
        // ends it.
        EXPECT_TRUE(box.isVisible());
        box.button(QMessageBox::No)->click();
    });
    // MsgBox runs in a posted task that Pump executes. It blocks inside the pump until the dialog
    // callback clicks No.
    app.Post([&] { answer = app.MsgBox("CANCEL SALE ?", forms::vbYesNo, "Confirm"); });
    front_end->Pump();
    EXPECT_EQ(answer, forms::vbNo);
}

TEST_F(FrontEndTest, CheckBoxesOptionButtonsListViewsAndLabelsWorkThroughTheModel) {
    SettingsForm settings(app, trace);
    settings.Show();
    front_end->Pump();
    trace.clear();

    auto& check = WidgetOf<QCheckBox>(settings.Check1);
    check.click();
    EXPECT_EQ(settings.Check1.Value(), forms::vbChecked);
    EXPECT_EQ(check.checkState(), Qt::Checked);

    auto& first = WidgetOf<QRadioButton>(settings.Option1);
    auto& second = WidgetOf<QRadioButton>(settings.Option2);
    EXPECT_EQ(first.parentWidget(), &WidgetOf<QGroupBox>(settings.Frame1));
    first.click();
    // The two option buttons share Frame1. Clicking the second unchecks the first, both in the
    // model and in the widgets.
    second.click();
    EXPECT_FALSE(settings.Option1.Value());
    EXPECT_TRUE(settings.Option2.Value());
    EXPECT_FALSE(first.isChecked());
    EXPECT_TRUE(second.isChecked());

    auto& list = WidgetOf<QTreeWidget>(settings.ListView1);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.headerItem()->text(1), "SALES");
    EXPECT_EQ(list.topLevelItem(1)->text(1), "80.50");
    emit list.itemClicked(list.topLevelItem(1), 0);
    // Top-level item 1 is reported and stored as item 2: ListView items count from one.
    EXPECT_EQ(settings.ListView1.SelectedItem(), 2);
    EXPECT_TRUE(list.topLevelItem(1)->isSelected());

    auto& label = WidgetOf<QLabel>(settings.Label1);
    const QPointF inside(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, inside, label.mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, label.mapToGlobal(inside), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QMouseEvent double_click(QEvent::MouseButtonDblClick, inside, label.mapToGlobal(inside), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
    // Two press-release pairs with a double-click in between give one Click and one DblClick. The
    // second press is reported as DblClick, not as a second Click.
    for (QMouseEvent* event : {&press, &release, &double_click, &release}) QApplication::sendEvent(&label, event);

    EXPECT_EQ(trace, (std::vector<std::string>{"Check1_Click 1", "Option1_Click", "Option2_Click",
                                               "ListView1_Click 2", "Label1_Click", "Label1_DblClick"}));
}

TEST_F(FrontEndTest, DisabledKeysShowTheirCaptionGreyed) {
    auto& key = WidgetOf<gui::KeyButton>(form->Command1(2));
    const QImage enabled = key.grab().toImage();
    form->Command1(2).SetEnabled(false);
    const QImage disabled = key.grab().toImage();
    // Disabling changes the image, which is how the greyed caption is seen.
    EXPECT_NE(enabled, disabled);
    // The fill stays the key's colour.
    EXPECT_EQ(disabled.pixelColor(disabled.width() / 2, 3), enabled.pixelColor(enabled.width() / 2, 3));
    form->Command1(2).SetEnabled(true);
    // Re-enabling restores a grab identical to the first one.
    EXPECT_EQ(key.grab().toImage(), enabled);
}

// A key drawn in its stored colours, whatever they are, keeps a caption the
// clerk can read: black on a black key becomes white; a readable pair
// stays as stored; the stored colours do not change.
TEST_F(FrontEndTest, AKeysCaptionContrastsWithItsBackColour) {
    auto& key = WidgetOf<gui::KeyButton>(form->Command1(2));
    // The test form stores a pink key with a black caption. That pair is readable, so it is drawn
    // as stored.
    EXPECT_EQ(key.CaptionColour(), QColor(Qt::black));  // black on pink, as stored
    form->Command1(2).SetBackColor(0);
    form->Command1(2).SetForeColor(0);
    EXPECT_EQ(key.CaptionColour(), QColor(Qt::white));
    form->Command1(2).SetBackColor(forms::RGB(0, 0, 128));
    form->Command1(2).SetForeColor(forms::RGB(0, 0, 160));
    // Dark blue on darker blue is unreadable, so the caption turns white, as it does for black on
    // black.
    EXPECT_EQ(key.CaptionColour(), QColor(Qt::white));
    form->Command1(2).SetBackColor(forms::vbYellow);
    form->Command1(2).SetForeColor(forms::vbWhite);
    EXPECT_EQ(key.CaptionColour(), QColor(Qt::black));
    form->Command1(2).SetBackColor(forms::vbBlue);
    form->Command1(2).SetForeColor(forms::vbYellow);
    // Yellow on blue is readable and kept. White on yellow was not, so it was drawn black.
    EXPECT_EQ(key.CaptionColour(), QColor(Qt::yellow));
    EXPECT_EQ(form->Command1(2).BackColor(), forms::vbBlue);
    // CaptionColour changes only what is drawn; the stored colours remain as set.
    EXPECT_EQ(form->Command1(2).ForeColor(), forms::vbYellow);
}

// Ctrl+A from the keyboard selects the whole entry, so typing replaces it.
TEST_F(FrontEndTest, CtrlASelectsTheWholeTextAndTypingReplacesIt) {
    form->info.SetText("GROUP6");
    auto& box = WidgetOf<QLineEdit>(form->info);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), box.mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), box.mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
    QApplication::sendEvent(&box, &release);
    // The mouse press and release give info the focus, and the model sees it only after the pump.
    front_end->Pump();
    ASSERT_TRUE(form->info.HasFocus());
    // Ctrl+A arrives with text Chr(1), as the keyboard sends it.
    Press(box, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
    front_end->Pump();
    EXPECT_EQ(box.selectedText(), "GROUP6");
    Type(box, "bakery");
    front_end->Pump();
    // Type sends the text as typed, so the lower-case letters replace the selection unchanged.
    EXPECT_EQ(form->info.Text(), "bakery");
}

// A check box's box, a list's rows and a combo box's drop-down rows are as
// tall as the forms' text at the screen's scale, inside the places the
// controls already have.
TEST_F(FrontEndTest, CheckBoxesListRowsAndComboRowsTakeAFingertip) {
    SettingsForm settings(app, trace);
    settings.Show();
    front_end->Pump();
    // touch is the height of one line of the dialog font. Each row and box below must be at least
    // that tall.
    const int touch = QFontMetrics(front_end->DialogFont()).height();
    auto& check = WidgetOf<QCheckBox>(settings.Check1);
    QStyleOptionButton option;
    option.initFrom(&check);
    const QRect indicator = check.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &check);
    // The indicator is as tall as a text line, but never taller than the check box itself, and
    // above 13 pixels.
    EXPECT_EQ(indicator.height(), std::min(touch, check.height()));
    EXPECT_GT(indicator.height(), 13);
    const QRect place = check.geometry();
    // The check box keeps its designed place (300, 300, 3000, 400) through the window's scale.
    EXPECT_EQ(place, front_end->WindowOf(settings)->scale().Rect(300, 300, 3000, 400));

    form->List1.AddItem("COKE");
    auto& list = WidgetOf<QListWidget>(form->List1);
    EXPECT_GE(list.visualItemRect(list.item(0)).height(), touch);

    auto& combo = WidgetOf<QComboBox>(form->Combo1);
    // The popup must be open for the view to lay out rows whose heights can be measured.
    combo.showPopup();
    for (int row = 0; row < combo.count(); ++row) {
        EXPECT_GE(combo.view()->visualRect(combo.model()->index(row, 0)).height(), touch) << row;
    }
    combo.hidePopup();
}

// A frame shown from the start lies beneath the captions over it that are
// not inside it; a frame the program pops up covers the keys before it.
TEST_F(FrontEndTest, CaptionsOverAFrameAreDrawnAboveIt) {
    SettingsForm settings(app, trace);
    settings.Show();
    front_end->Pump();
    QWidget& frame = WidgetOf<QGroupBox>(settings.Frame1);
    QWidget& heading = WidgetOf<QLabel>(settings.Heading);
    ASSERT_EQ(frame.parentWidget(), heading.parentWidget());
    const QObjectList& stack = frame.parentWidget()->children();
    // Later children are drawn above earlier siblings. The frame shown from the start is listed
    // before the heading, so the heading is drawn over it.
    EXPECT_LT(stack.indexOf(&frame), stack.indexOf(&heading)) << "the frame lies beneath";

    const QObjectList& screen = WidgetOf<QGroupBox>(form->Frame1).parentWidget()->children();
    // The popped-up Frame1 comes after Command1(0), so it covers the key.
    EXPECT_GT(screen.indexOf(&WidgetOf<QGroupBox>(form->Frame1)), screen.indexOf(&WidgetOf<QPushButton>(form->Command1(0))))
        << "a pop-up frame covers the keys";
}

TEST_F(FrontEndTest, DisabledKeysTakeNoClicks) {
    form->Command1(0).SetEnabled(false);
    // Emitting clicked bypasses Qt's own disabled check, so it is the model that drops the click.
    emit WidgetOf<QPushButton>(form->Command1(0)).clicked();
    EXPECT_TRUE(trace.empty());
}

TEST_F(FrontEndTest, MessageBoxesHaveTheDocumentedButtonsDefaultIconAndTitle) {
    int answer = 0;
    QString title;
    QString text;
    QStringList buttons;
    QString default_button;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenDialogShows([&](QWidget& dialog) {
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        title = box.windowTitle();
        text = box.text();
        // The '&' marks are stripped from button texts before they are compared.
        for (QAbstractButton* button : box.buttons()) buttons << button->text().remove('&');
        default_button = box.defaultButton()->text().remove('&');
        icon = box.icon();
        box.button(QMessageBox::Yes)->click();
    });
    // vbYesNo + vbQuestion + vbDefaultButton2 asks for Yes and No buttons, a question icon and the
    // second button, No, as default.
    app.Post([&] { answer = app.MsgBox("PLU NOT FOUND", forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, "Confirm"); });
    front_end->Pump();

    // The default does not decide the answer: the callback clicks Yes.
    EXPECT_EQ(answer, forms::vbYes);
    EXPECT_EQ(title, "Confirm");
    EXPECT_EQ(text, "PLU NOT FOUND");
    EXPECT_THAT(buttons, ::testing::UnorderedElementsAre("Yes", "No"));
    EXPECT_EQ(default_button, "No");
    EXPECT_EQ(icon, QMessageBox::Question);
}

TEST_F(FrontEndTest, InputBoxesGiveTheTextOrNothingOnCancel) {
    std::string first = "unset";
    std::string second = "unset";
    WhenDialogShows([&](QWidget& dialog) {
        auto& input = dynamic_cast<QInputDialog&>(dialog);
        EXPECT_EQ(input.windowTitle(), "Password");
        input.setTextValue("1234");
        input.accept();
    });
    // InputBox runs inside the click handler, so the dialog is open and answered before click()
    // returns.
    form->Command1(0).Click = [&] { first = app.InputBox("ENTER PASSWORD", "Password"); };
    WidgetOf<QPushButton>(form->Command1(0)).click();
    EXPECT_EQ(first, "1234");

    WhenDialogShows([](QWidget& dialog) { dynamic_cast<QInputDialog&>(dialog).reject(); });
    form->Command1(1).Click = [&] { second = app.InputBox("ENTER PASSWORD"); };
    WidgetOf<QPushButton>(form->Command1(1)).click();
    // Cancel gives an empty string, which overwrites "unset".
    EXPECT_EQ(second, "");
}

TEST_F(FrontEndTest, ModalFormsRunUntilTheyUnloadAndActivateTheirOwnerAgain) {
    ReportsForm reports(app);
    bool returned = false;
    form->Command1(0).Click = [&] {
        // The modal Show blocks inside this handler until reports unloads, so returned stays false
        // while the dialog is open.
        reports.Show(forms::vbModal);
        returned = true;
    };
    WhenDialogShows([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Reports");
        EXPECT_FALSE(returned);
        // Only the modal form takes clicks now.
        emit WidgetOf<QPushButton>(form->Command1(1)).clicked();
        WidgetOf<QPushButton>(reports.Command7).click();
    });
    WidgetOf<QPushButton>(form->Command1(0)).click();

    EXPECT_TRUE(returned);
    EXPECT_FALSE(reports.IsLoaded());
    EXPECT_FALSE(front_end->WindowOf(reports)->isVisible());
    // Once reports unloads, the only event is the owner's Form_Activate.
    EXPECT_EQ(trace, (std::vector<std::string>{"Form_Activate"}));
}

// A device's or a test's code, run from the Qt loop rather than a key, may
// close a modal form: its wait ends then, not when a timer next falls due.
TEST_F(FrontEndTest, AModalFormClosedOutsideAKeyEndsItsWaitAtOnce) {
    ReportsForm reports(app);
    int ticks = 0;
    form->Timer1.Tick = [&] { ++ticks; };
    form->Timer1.SetInterval(500);
    form->Timer1.SetEnabled(true);
    // This single shot runs from the loop that the modal Show waits in. The 500 ms timer must not
    // tick before the wait ends, so ticks stays 0.
    QTimer::singleShot(0, [&] { reports.Unload(); });
    reports.Show(forms::vbModal);
    form->Timer1.SetEnabled(false);
    EXPECT_FALSE(reports.IsLoaded());
    EXPECT_EQ(ticks, 0);
}

TEST_F(FrontEndTest, TimersTickOnTheQtEventLoop) {
    form->Timer1.SetInterval(20);
    QEventLoop wait;
    form->Timer1.Tick = [&] {
        trace.push_back("tick");
        if (trace.size() == 2) wait.quit();
    };
    // The five-second single shot ends the wait if two ticks never come, so the test fails instead
    // of hanging.
    QTimer::singleShot(5000, &wait, &QEventLoop::quit);
    wait.exec();
    // The second tick quits the loop, so exactly two are recorded.
    EXPECT_EQ(trace, (std::vector<std::string>{"tick", "tick"}));
}

TEST_F(FrontEndTest, RunTimeErrorsAreShownAndTheTillGoesOn) {
    form->Command1(0).Click = [] { throw forms::InvalidPropertyValue(); };
    QString shown;
    WhenDialogShows([&](QWidget& dialog) {
        shown = dynamic_cast<QMessageBox&>(dialog).text();
        dynamic_cast<QMessageBox&>(dialog).button(QMessageBox::Ok)->click();
    });
    WidgetOf<QPushButton>(form->Command1(0)).click();
    // The thrown InvalidPropertyValue is caught and shown with its error number and message, and
    // the window stays open.
    EXPECT_EQ(shown, "Run-time error '380':\n\nInvalid property value");
    EXPECT_TRUE(Window().isVisible());
}

TEST_F(FrontEndTest, ADestroyedFormTakesItsWindowAlong) {
    auto reports = std::make_unique<ReportsForm>(app);
    reports->Show();
    QPointer<gui::FormWindow> window = front_end->WindowOf(*reports);
    ASSERT_FALSE(window.isNull());
    // QPointer becomes null when the window is deleted. The event pass lets a deletion queued on
    // the loop run.
    reports.reset();
    ProcessQtEvents();
    EXPECT_TRUE(window.isNull());
}

// The designed form fills each screen keeping its proportions, centred.
class ScreenSizeTest : public FrontEndTest, public ::testing::WithParamInterface<QRect> {
protected:
    // Each parameter screen reaches the fixture's constructor before SetUp builds the front end.
    ScreenSizeTest() : FrontEndTest(GetParam()) {}
};

TEST_P(ScreenSizeTest, DesignedPlacesScaleToTheScreen) {
    const QRect screen = GetParam();
    // For 1366x768, factor = min(1.334, 1.0) = 1.0, so the canvas stays 1024x768 at x =
    // (1366-1024)/2 = 171. For 1920x1080, factor = 1.40625, so the canvas is 1440x1080 at x = 240.
    const double factor = std::min(screen.width() / 1024.0, screen.height() / 768.0);
    auto& canvas = Window().canvas();
    EXPECT_NEAR(canvas.width(), 1024 * factor, 1);
    EXPECT_NEAR(canvas.height(), 768 * factor, 1);
    EXPECT_NEAR(canvas.x(), (screen.width() - 1024 * factor) / 2, 1);
    const QRect key = WidgetOf<QPushButton>(form->Command1(0)).geometry();
    // Command1(0) is designed at (100, 20) with size 80x60. Each value is checked after scaling by
    // the factor, within one pixel.
    EXPECT_NEAR(key.x(), 100 * factor, 1);
    EXPECT_NEAR(key.y(), 20 * factor, 1);
    EXPECT_NEAR(key.width(), 80 * factor, 1);
    EXPECT_NEAR(key.height(), 60 * factor, 1);
    // Fonts scale with the form: 12 pt is 16 px at the design size.
    EXPECT_NEAR(WidgetOf<QLineEdit>(form->info).font().pixelSize(), 16 * factor, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSizeTest,
                         ::testing::Values(QRect(0, 0, 1024, 768), QRect(0, 0, 1366, 768), QRect(0, 0, 1920, 1080)),
                         [](const ::testing::TestParamInfo<QRect>& screen) {
                             // Instance names take the form "1366x768", matching PrintTo.
                             return std::to_string(screen.param.width()) + "x" + std::to_string(screen.param.height());
                         });

}  // namespace

namespace {

TEST(KeyButtonTest, CaptionsShowAmpersandsAsATillShouldRead) {
    struct Case {
        const char* caption;
        const char* shown;
    };
    const Case cases[] = {
        {"VODKA & MIXER", "VODKA & MIXER"},  // a product name
        {"&Cash", "Cash"},                   // an access-key mark
        {"R&&D", "R&D"},
        {"END&", "END&"},
        {"  CLERK   ID", "  CLERK   ID"},
    };
    // The key has no parent and is never shown; only its caption rules are tested.
    gui::KeyButton key(nullptr);
    for (const Case& c : cases) {
        key.SetCaption(c.caption);
        // A single '&' before a letter is dropped, "&&" shows as one '&', and an '&' before a
        // space or at the end stays.
        EXPECT_EQ(key.ShownCaption(), c.shown) << c.caption;
    }
}

}  // namespace
