// The maintenance program's window under the offscreen platform: it opens
// centred with its four keys, takes touches and the keyboard, asks its code
// in a masked box, and ends by Exit or its close box. The window is grabbed
// as fenmar_window.png in the test's working folder for a person to look at.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include "gui/fenmar/fenmar_gui.h"
#include "gui/form_window.h"
#include "gui/key_button.h"

#include "tests/common/fresh_database_copies.h"

namespace {

// The folder is named from a random number under the temp directory. The destructor removes it
// through the error_code overload, so a failed removal does not throw.
class TempDataDirectory {
public:
    TempDataDirectory() {
        std::random_device random;
        root_ = std::filesystem::temp_directory_path() / ("fenmar-gui-" + std::to_string(random()));
        std::filesystem::create_directories(root_);
    }
    ~TempDataDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// Types the code into every input box (noting whether it was masked) and
// answers every message box with its default button, keeping the prompts.
class DialogAnswerer {
public:
    // Modal dialogs run their own event loop, and this 10 ms timer still fires inside it. Each
    // tick answers the dialog that is currently modal, so answers arrive without the code under
    // test seeing any difference.
    explicit DialogAnswerer(std::string code) : code_(std::move(code)) {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && box->isVisible()) {
                prompts_.push_back(box->text().toStdString());
                (box->defaultButton() != nullptr ? box->defaultButton() : box->buttons().front())->click();
            } else if (auto* input = qobject_cast<QInputDialog*>(modal); input != nullptr && input->isVisible()) {
                // Each input box records whether it masked its text and is then answered with the
                // code.
                masked_.push_back(input->textEchoMode() == QLineEdit::Password);
                input->setTextValue(QString::fromStdString(code_));
                input->accept();
            }
        });
        poll_.start();
    }
    const std::vector<std::string>& prompts() const { return prompts_; }
    const std::vector<bool>& masked() const { return masked_; }

private:
    std::string code_;
    QTimer poll_;
    std::vector<std::string> prompts_;
    std::vector<bool> masked_;
};

// The members are built in declaration order, so answerer is already polling before Start shows
// anything. TearDown frees the program before answerer and data are destroyed.
class FenmarWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fresh copies of the databases go into the empty folder before the program is made from
        // it.
        common_test::CopyOfFreshDatabases(files::DataDirectory(data.root()));
        fenmar = std::make_unique<gui::FenmarGui>(data.root(), screen);
        fenmar->Start();
    }
    void TearDown() override {
        fenmar.reset();
        // Widgets whose deletion was posted are freed here, before the data folder is removed.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    dbutils& Window() { return *fenmar->program().window(); }
    gui::FormWindow* Shown() { return fenmar->front_end().WindowOf(Window()); }
    QPushButton* Key(forms::CommandButton& key) {
        return qobject_cast<QPushButton*>(fenmar->front_end().WidgetOf(key));
    }
    void Press(int key) {
        // The key goes to the window's focused widget. If no widget has focus, it goes to the
        // window itself.
        QWidget* target = Shown()->focusWidget() != nullptr ? Shown()->focusWidget() : Shown();
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &up);
    }

    TempDataDirectory data;
    QRect screen{0, 0, 1366, 768};
    DialogAnswerer answerer{"9073"};
    std::unique_ptr<gui::FenmarGui> fenmar;
};

TEST_F(FenmarWindowTest, OpensCentredWithItsFourKeys) {
    ASSERT_TRUE(fenmar->Running());
    gui::FormWindow* window = Shown();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->full_screen());
    EXPECT_EQ(window->windowTitle().toStdString(), "Database Utilities");
    // The frame's centre must be within 2 pixels of the screen's centre on both axes.
    EXPECT_LE(std::abs(window->frameGeometry().center().x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(window->frameGeometry().center().y() - screen.center().y()), 2);
    for (forms::CommandButton* key : {&Window().Command4, &Window().Command1, &Window().Command2, &Window().Command3}) {
        auto* shown = dynamic_cast<gui::KeyButton*>(fenmar->front_end().WidgetOf(*key));
        ASSERT_NE(shown, nullptr) << key->Caption();
        EXPECT_TRUE(shown->isVisible()) << key->Caption();
        EXPECT_EQ(shown->caption().toStdString(), key->Caption());
        EXPECT_TRUE(window->canvas().rect().contains(shown->geometry())) << key->Caption();
    }
    // After Start, a BACK folder exists in the data folder.
    EXPECT_TRUE(std::filesystem::exists(data.root() / "BACK"));
    EXPECT_TRUE(window->grab().save("fenmar_window.png"));
}

// A touch on Delete Current Transaction File asks nothing and says what
// became of each file.
TEST_F(FenmarWindowTest, ATouchDeletesTheTransactionFiles) {
    // Only SALE.NEW is created, so one message reports it deleted and a second reports SALE.OLD
    // missing.
    std::ofstream(data.root() / "SALE.NEW") << "\"101\",\"COKE\",1,12.5,1,0,0\r\n";
    Key(Window().Command4)->click();
    EXPECT_TRUE(answerer.masked().empty());
    EXPECT_EQ(answerer.prompts(), (std::vector<std::string>{"Transaction file  SALE.NEW   deleted....",
                                                            " File   SALE.OLD  does not exist...."}));
    EXPECT_FALSE(std::filesystem::exists(data.root() / "SALE.NEW"));
    EXPECT_TRUE(fenmar->Running());
}

// Tab walks the keys; Enter on Exit ends the program.
TEST_F(FenmarWindowTest, TheKeyboardReachesExit) {
    // Up to 8 Tabs are pressed, stopping once Command3 is active. The assert then fails if
    // Command3 was never reached.
    for (int i = 0; i < 8 && fenmar->app().ActiveControl() != &Window().Command3; ++i) Press(Qt::Key_Tab);
    ASSERT_EQ(fenmar->app().ActiveControl(), &Window().Command3);
    Press(Qt::Key_Return);
    EXPECT_FALSE(fenmar->Running());
}

TEST_F(FenmarWindowTest, TheCloseBoxEndsTheProgram) {
    Shown()->close();
    // The close is handled through the event loop, so one event pass must run before Running is
    // checked.
    QApplication::processEvents();
    EXPECT_FALSE(fenmar->Running());
}

}  // namespace
