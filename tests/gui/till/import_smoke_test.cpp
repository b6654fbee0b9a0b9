// The PLU.CSV import on the screen, over the sale screen of a till started
// under the offscreen platform: the Import window reached by touching the
// Utilities window's "Import CSV file", its boxes ticked by touch, IMPORT
// touched with the prompts answered (Yes, the code), the key's caption back
// to IMPORT at the end; the window has no close box, and EXIT is reached with
// the keyboard. The window is grabbed as import.png.
#include <fstream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "gui/form_window.h"
#include "gui/till/till_gui.h"
#include "tests/gui/till/sale_screen_fixture.h"
#include "tests/gui/till/smoke_support.h"
#include "utilities/import_form.h"
#include "utilities/util_form.h"

namespace {

class ImportSmokeTest : public smoke_test::SaleScreenTest {
protected:
    void Press(forms::Form& form, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        smoke_test::PressKeyIn(till->front_end(), form, key, text, modifiers);
    }
};

TEST_F(ImportSmokeTest, ImportWindowImportsByTouchAndClosesByExitWithTheKeyboard) {
    std::ofstream(data.root() / "plu.csv", std::ios::binary) << "PLU,NAME,GROUP,COST,P1,P2\r\n"
                                                                "101,COKE,2,5,12.50,13\r\n102,FANTA,2,5,12.50,13\r\n";
    smoke_test::MessageBoxAnswerer answerer;
    answerer.AnswerYes();
    answerer.AnswerInputs("5027");
    std::string title;
    std::string caption_after;
    bool closed_by_keys = false;
    EXPECT_TRUE(smoke_test::RunModalForm<Util>(
        till->app(), "Util", [this] { ShowUtil(till->app(), till->till()); },
        [&](Util& util) {
            auto* poll = new QTimer;
            poll->setInterval(10);
            QObject::connect(poll, &QTimer::timeout, [&, poll] {
                auto* form = dynamic_cast<Import*>(till->app().FindForm("Import"));
                if (form == nullptr || !form->IsShownModal()) return;
                gui::FormWindow* window = till->front_end().WindowOf(*form);
                if (window == nullptr || !window->isVisible()) return;
                poll->stop();
                poll->deleteLater();
                title = window->windowTitle().toStdString();
                Touch(form->Check2);
                Touch(form->Check1);
                window->grab().save("import.png");
                Touch(form->Command1);
                caption_after = form->Command1.Caption();
                window->close();
                Press(*form, Qt::Key_F4, {}, Qt::AltModifier);
                ASSERT_TRUE(form->IsShownModal());
                for (int presses = 0; presses < 40 && till->app().ActiveControl() != &form->Command2; ++presses) {
                    Press(*form, Qt::Key_Tab, "\t");
                }
                ASSERT_EQ(till->app().ActiveControl(), &form->Command2);
                Press(*form, Qt::Key_Return, "\r");
                closed_by_keys = !form->IsLoaded();
            });
            poll->start();
            Touch(util.Command1);
        },
        &Util::Command3));
    EXPECT_EQ(title, "Import Data from CSV file");
    EXPECT_EQ(caption_after, "IMPORT");
    EXPECT_TRUE(closed_by_keys);
    EXPECT_EQ(answerer.prompts(), (std::vector<std::string>{" Please delete existing database first to avoid any errors....",
                                                            "Are you sure you want to import a new Database?",
                                                            "Import Done Successfully"}));
    EXPECT_EQ(till->till().veldo().OpenRecordset("Products").RecordCount(), 3);
}

}  // namespace
