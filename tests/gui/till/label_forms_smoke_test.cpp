// The in-store barcode formats and the label printer choice on the screen,
// over the sale screen of a till started under the offscreen platform: each
// reached, worked and closed by touch and by the keyboard. Scale_barcode
// has no close box (EXIT is its way out); Barcode_label has only its close
// box. The forms are grabbed as scale_barcode.png and barcode_label.png.
#include <filesystem>
#include <functional>
#include <random>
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
#include "labels/barcode_label.h"
#include "labels/scale_barcode.h"
#include "platform/forms/forms.h"

namespace {

class LabelFormsSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        root_ = std::filesystem::temp_directory_path() / ("orvex-labels-" + std::to_string(random()));
        std::filesystem::create_directories(root_ / "VELDO");
        till = std::make_unique<gui::TillGui>(root_ / "VELDO", QRect(0, 0, 1366, 768));
        till->Start();
        forms::Form* agreement = till->app().FindForm("Dialog");
        ASSERT_NE(agreement, nullptr);
        static_cast<QPushButton*>(till->front_end().WidgetOf(*agreement->FindControl("OKButton")))->click();
        ASSERT_NE(till->program().sale_screen(), nullptr);
        // Clerk 1 of a new till holds every right.
        till->till().state.clerk_logged_on = true;
        till->till().state.clerk_number = 1;
    }
    void TearDown() override {
        till.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // Shows the form as its opener does; `user` works it once it is up.
    // False when it did not come up or was still open afterwards.
    template <class FormClass>
    bool Run(const char* name, void (*show)(forms::Application&, Till&), const std::function<void(FormClass&)>& user) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* form = dynamic_cast<FormClass*>(till->app().FindForm(name));
            if (form == nullptr || !form->IsShownModal()) return;
            shown = true;
            user(*form);
            if (form->IsLoaded()) form->Unload();  // never leave the nested loop running
        });
        show(till->app(), till->till());
        return shown && till->app().FindForm(name) == nullptr;
    }

    void Press(forms::Form& form, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* window = till->front_end().WindowOf(form);
        QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(target, &up);
    }

    void TabTo(forms::Form& form, forms::Control& control) {
        for (int presses = 0; presses < 20 && till->app().ActiveControl() != &control; ++presses) {
            Press(form, Qt::Key_Tab, "\t");
        }
    }

    QPushButton* Key(forms::CommandButton& key) { return static_cast<QPushButton*>(till->front_end().WidgetOf(key)); }

    std::string StoredLabelPrinter() {
        return till->till().media().OpenRecordset(kMediaTable).Field("label_prn_name").ToString();
    }

    std::unique_ptr<gui::TillGui> till;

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

TEST_F(LabelFormsSmokeTest, ScaleBarcodeSavesByTouchAndClosesOnlyByExit) {
    MessageBoxAnswerer answerer;
    bool exit_touched = false;
    EXPECT_TRUE(Run<Scale_barcode>("Scale_barcode", ShowScaleBarcode, [&](Scale_barcode& form) {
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
        Press(form, Qt::Key_End);
        Press(form, Qt::Key_Backspace);
        Press(form, Qt::Key_6, "6");
        Press(form, Qt::Key_Tab, "\t");
        Press(form, Qt::Key_End);
        Press(form, Qt::Key_Backspace);
        Press(form, Qt::Key_0, "0");
        Press(form, Qt::Key_Tab, "\t");
        Press(form, Qt::Key_Tab, "\t");
        Press(form, Qt::Key_End);
        Press(form, Qt::Key_Backspace);
        Press(form, Qt::Key_0, "0");
        EXPECT_EQ(form.Text1.Text() + form.Text2.Text() + form.Text3.Text() + form.Text4.Text(), "6050");
        Key(form.Command3)->click();
        // The window's close does nothing: EXIT is the way out.
        window->close();
        EXPECT_TRUE(form.IsShownModal());
        Key(form.Command4)->click();
        exit_touched = !form.IsLoaded();
    }));
    EXPECT_TRUE(exit_touched);
    db::Recordset scale = till->till().media().OpenRecordset(kScaleTable);
    scale.MoveNext();
    EXPECT_EQ(scale.Field("barcode").ToLong(), 6);
    EXPECT_EQ(scale.Field("Check2").ToLong(), 0);
    EXPECT_EQ(answerer.prompts(), std::vector<std::string>{"Database Updated Successfully..."});
}

TEST_F(LabelFormsSmokeTest, ScaleBarcodeExitIsReachedWithTheKeyboard) {
    bool closed_by_keys = false;
    EXPECT_TRUE(Run<Scale_barcode>("Scale_barcode", ShowScaleBarcode, [&](Scale_barcode& form) {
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
    EXPECT_TRUE(Run<Barcode_label>("Barcode_label", ShowBarcodeLabel, [&](Barcode_label& form) {
        gui::FormWindow* window = till->front_end().WindowOf(form);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle().toStdString(), "Barcode Labels");
        form.List1.Clear();
        form.List1.AddItems({"Receipt Printer", "Godex Labels"});
        auto* list = static_cast<QListWidget*>(till->front_end().WidgetOf(form.List1));
        ASSERT_EQ(list->count(), 2);
        window->grab().save("barcode_label.png");
        emit list->itemDoubleClicked(list->item(1));
        EXPECT_EQ(form.Label2.Caption(), "Godex Labels");
        window->close();
        closed = !form.IsLoaded();
    }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(StoredLabelPrinter(), "Godex Labels");
}

TEST_F(LabelFormsSmokeTest, BarcodeLabelChosenAndClosedWithTheKeyboard) {
    bool closed_by_keys = false;
    EXPECT_TRUE(Run<Barcode_label>("Barcode_label", ShowBarcodeLabel, [&](Barcode_label& form) {
        form.List1.Clear();
        form.List1.AddItems({"Receipt Printer", "Zebra Labels"});
        TabTo(form, form.List1);
        ASSERT_EQ(till->app().ActiveControl(), &form.List1);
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

}  // namespace
