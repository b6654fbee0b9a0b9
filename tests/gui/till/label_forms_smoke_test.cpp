// The in-store barcode formats and the label printer choice on the screen,
// over the sale screen of a till started under the offscreen platform: each
// reached, worked and closed by touch and by the keyboard. Scale_barcode
// has no close box (EXIT is its way out); Barcode_label has only its close
// box. The forms are grabbed as scale_barcode.png and barcode_label.png.
#include <functional>
#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>


#include "common/media_tables.h"
#include "gui/form_window.h"
#include "gui/till/till_gui.h"
#include "tests/gui/till/sale_screen_fixture.h"
#include "catalogue/plu_form.h"
#include "labels/barcode_label.h"
#include "labels/scale_barcode.h"
#include "platform/forms/forms.h"
#include "platform/forms/user_input.h"
#include "tests/gui/till/smoke_support.h"

namespace {

using smoke_test::MessageBoxAnswerer;

// Helpers that show Scale_barcode or Barcode_label as the till does, hand the form to a test body
// while it is up, and report whether it was closed again.
class LabelFormsSmokeTest : public smoke_test::SaleScreenTest {
protected:
    // Command4, the form's EXIT key, is passed along to RunModalForm with the show call and the
    // body.
    bool RunScaleBarcode(const std::function<void(Scale_barcode&)>& user) {
        return smoke_test::RunModalForm<Scale_barcode>(
            till->app(), "Scale_barcode", [this] { ShowScaleBarcode(till->app(), till->till()); }, user,
            &Scale_barcode::Command4);
    }

    // Barcode_label has no EXIT key: a user who left it open is closed by its close box.
    bool RunBarcodeLabel(const std::function<void(Barcode_label&)>& user) {
        // The zero-delay timer is queued before the show call, so it fires from inside the form's
        // modal loop. If the form is not yet modal then, the lambda returns without retrying and
        // `shown` stays false.
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* form = dynamic_cast<Barcode_label*>(till->app().FindForm("Barcode_label"));
            if (form == nullptr || !form->IsShownModal()) return;
            shown = true;
            user(*form);
            // A body that already closed the form is left alone; otherwise the form is closed here
            // so the show call can return.
            if (form->IsLoaded()) forms::CloseForm(*form);
        });
        ShowBarcodeLabel(till->app(), till->till());
        // True only when the body ran and no Barcode_label form is found once the show call has
        // returned.
        return shown && till->app().FindForm("Barcode_label") == nullptr;
    }

    void Press(forms::Form& form, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        smoke_test::PressKeyIn(till->front_end(), form, key, text, modifiers);
    }

    // At most 150 Tabs, stopping as soon as focus reaches `control`. Callers assert the focus
    // afterwards, since the cap can be reached first.
    void TabTo(forms::Form& form, forms::Control& control) {
        for (int presses = 0; presses < 150 && till->app().ActiveControl() != &control; ++presses) {
            Press(form, Qt::Key_Tab, "\t");
        }
    }

    // The widget is cast without a check, so `key` must be shown as a QPushButton.
    QPushButton* Key(forms::CommandButton& key) { return static_cast<QPushButton*>(till->front_end().WidgetOf(key)); }

    std::string StoredLabelPrinter() {
        // Reads label_prn_name from the record the media recordset opens on, where Barcode_label's
        // choice is checked.
        return till->till().media().OpenRecordset(kMediaTable).Field("label_prn_name").ToString();
    }

};

TEST_F(LabelFormsSmokeTest, ScaleBarcodeSavesByTouchAndClosesOnlyByExit) {
    MessageBoxAnswerer answerer;
    bool exit_touched = false;
    EXPECT_TRUE(RunScaleBarcode([&](Scale_barcode& form) {
        gui::FormWindow* window = till->front_end().WindowOf(form);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle().toStdString(), "Instore Barcode Setup");
        window->grab().save("scale_barcode.png");
        Key(form.Command2)->click();  // NEXT: prefix 20
        EXPECT_EQ(form.Label1.Caption(), "20");
        // 6 0 5 0 typed into the boxes, SAVE touched.
        TabTo(form, form.Text1);
        ASSERT_EQ(till->app().ActiveControl(), &form.Text1);
        // End then Backspace drops the last character of the focused box before the new digit goes
        // in.
        Press(form, Qt::Key_End);
        Press(form, Qt::Key_Backspace);
        Press(form, Qt::Key_6, "6");
        Press(form, Qt::Key_Tab, "\t");
        Press(form, Qt::Key_End);
        Press(form, Qt::Key_Backspace);
        Press(form, Qt::Key_0, "0");
        // Two Tabs pass over the third box and keep its 5. With 6, 0, 5 and 0, the four boxes join
        // to 6050.
        Press(form, Qt::Key_Tab, "\t");
        Press(form, Qt::Key_Tab, "\t");
        Press(form, Qt::Key_End);
        Press(form, Qt::Key_Backspace);
        Press(form, Qt::Key_0, "0");
        EXPECT_EQ(form.Text1.Text() + form.Text2.Text() + form.Text3.Text() + form.Text4.Text(), "6050");
        // SAVE; its confirmation is the single prompt the answerer records.
        Key(form.Command3)->click();
        // The window's close does nothing: EXIT is the way out.
        window->close();
        EXPECT_TRUE(form.IsShownModal());
        Key(form.Command4)->click();
        exit_touched = !form.IsLoaded();
    }));
    EXPECT_TRUE(exit_touched);
    db::Recordset scale = till->till().media().OpenRecordset(kScaleTable);
    // The saved barcode is checked on the scale table's second record, not on the one the
    // recordset opens on.
    scale.MoveNext();
    EXPECT_EQ(scale.Field("barcode").ToLong(), 6);
    EXPECT_EQ(scale.Field("Check2").ToLong(), 0);
    EXPECT_EQ(answerer.prompts(), std::vector<std::string>{"Database Updated Successfully..."});
}

TEST_F(LabelFormsSmokeTest, ScaleBarcodeExitIsReachedWithTheKeyboard) {
    bool closed_by_keys = false;
    EXPECT_TRUE(RunScaleBarcode([&](Scale_barcode& form) {
        // Alt+F4 is pressed first and must leave the form open; only then is EXIT reached with Tab
        // and pressed with Enter.
        Press(form, Qt::Key_F4, {}, Qt::AltModifier);
        ASSERT_TRUE(form.IsShownModal());
        TabTo(form, form.Command4);
        ASSERT_EQ(till->app().ActiveControl(), &form.Command4);
        Press(form, Qt::Key_Return, "\r");
        closed_by_keys = !form.IsLoaded();
    }));
    EXPECT_TRUE(closed_by_keys);
}

TEST_F(LabelFormsSmokeTest, BarcodeLabelChosenByTouchAndClosedByItsCloseBox) {
    bool closed = false;
    EXPECT_TRUE(RunBarcodeLabel([&](Barcode_label& form) {
        gui::FormWindow* window = till->front_end().WindowOf(form);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle().toStdString(), "Barcode Labels");
        // The list is refilled with two known names, so row 1 is "Godex Labels" whatever printers
        // are set up.
        form.List1.Clear();
        form.List1.AddItems({"Receipt Printer", "Godex Labels"});
        auto* list = static_cast<QListWidget*>(till->front_end().WidgetOf(form.List1));
        ASSERT_EQ(list->count(), 2);
        window->grab().save("barcode_label.png");
        // Emitting the signal stands in for a double touch on row 1. The caption and the stored
        // printer name both come from the form's handler.
        emit list->itemDoubleClicked(list->item(1));
        EXPECT_EQ(form.Label2.Caption(), "Godex Labels");
        // Unlike Scale_barcode, this form unloads when its window is closed.
        window->close();
        closed = !form.IsLoaded();
    }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(StoredLabelPrinter(), "Godex Labels");
}

TEST_F(LabelFormsSmokeTest, BarcodeLabelChosenAndClosedWithTheKeyboard) {
    bool closed_by_keys = false;
    EXPECT_TRUE(RunBarcodeLabel([&](Barcode_label& form) {
        form.List1.Clear();
        form.List1.AddItems({"Receipt Printer", "Zebra Labels"});
        TabTo(form, form.List1);
        ASSERT_EQ(till->app().ActiveControl(), &form.List1);
        // Two Down presses and Enter choose "Zebra Labels" by keyboard. Alt+F4 then closes the
        // form, which has no EXIT key.
        Press(form, Qt::Key_Down);
        Press(form, Qt::Key_Down);
        Press(form, Qt::Key_Return, "\r");
        EXPECT_EQ(form.Label2.Caption(), "Zebra Labels");
        Press(form, Qt::Key_F4, {}, Qt::AltModifier);
        closed_by_keys = !form.IsLoaded();
    }));
    EXPECT_TRUE(closed_by_keys);
    EXPECT_EQ(StoredLabelPrinter(), "Zebra Labels");
}

// Print Label on the product editor, by touch and by the keyboard: with no
// such printer installed, the clerk is told so each time.
TEST_F(LabelFormsSmokeTest, PrintLabelIsReachedByTouchAndKeyboardOnTheProductEditor) {
    {
        // The block gives the media table a label printer name that no set-up printer has, and its
        // recordset goes out of scope before the product editor opens.
        db::Recordset media = till->till().media().OpenRecordset(kMediaTable);
        media.Edit();
        media.SetField("label_prn_name", "No Such Label Printer");
        media.Update();
    }
    MessageBoxAnswerer answerer;
    EXPECT_TRUE(smoke_test::RunModalForm<PLU>(
        till->app(), "PLU", [this] { ShowPluForm(till->app(), till->till()); },
        [&](PLU& form) {
            ASSERT_TRUE(form.Command3.Enabled());
            // Print Label is used twice, once by touch and once by Tab and Enter. Each attempt
            // brings one unknown-printer prompt, so two equal prompts are expected.
            Key(form.Command3)->click();
            TabTo(form, form.Command3);
            ASSERT_EQ(till->app().ActiveControl(), &form.Command3);
            Press(form, Qt::Key_Return, "\r");
        },
        &PLU::Command1));
    // The prompt's two lines are joined by a carriage return and line feed, followed by the quoted
    // printer name.
    const std::string unknown = "The Printer Name you typed wasn't recognized.\r\nLabel printer: \"No Such Label Printer\"";
    EXPECT_EQ(answerer.prompts(), (std::vector<std::string>{unknown, unknown}));
}

}  // namespace
