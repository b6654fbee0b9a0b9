// The splash on the screen: IMAGE\splash.jpg shown until a key or its
// three seconds hand over to the agreement.
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "gui/form_window.h"
#include "gui/till/till_gui.h"

namespace {

// Fixture for these tests: each one starts a fresh till over its own temporary data directory,
// which holds nothing but the splash picture.
class SplashTest : public ::testing::Test {
protected:
    SplashTest() {
        std::random_device random;
        // The random suffix keeps each test's directory apart from any other left in the temporary
        // folder.
        root_ = std::filesystem::temp_directory_path() / ("orvex-splash-" + std::to_string(random()));
        std::filesystem::create_directories(root_ / "IMAGE");
        // Any picture that decodes will do, since the tests only check that the label got a
        // non-null pixmap, so a flat 400x300 colour is enough.
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(QColor(0, 90, 160));
        picture.save(QString::fromStdString((root_ / "IMAGE" / "splash.jpg").string()), "JPG");
        till_ = std::make_unique<gui::TillGui>(root_, QRect(0, 0, 1366, 768));
        till_->Start();
    }
    ~SplashTest() override {
        // The till goes before its directory, and deferred deletions are flushed now so widgets
        // queued with deleteLater are destroyed here rather than during a later test.
        till_.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // A form that is unloaded or hidden reads as nullptr, so the expectations can test "on the
    // screen" with a single comparison.
    forms::Form* Shown(const char* name) const {
        forms::Form* form = till_->app().FindForm(name);
        return form != nullptr && form->Visible() ? form : nullptr;
    }

    std::filesystem::path root_;
    std::unique_ptr<gui::TillGui> till_;
};

TEST_F(SplashTest, ShowsThePictureAndAKeyHandsOverToTheAgreement) {
    forms::Form* splash = Shown("frmSplash");
    ASSERT_NE(splash, nullptr);
    gui::FormWindow* window = till_->front_end().WindowOf(*splash);
    ASSERT_NE(window, nullptr);
    auto* image = qobject_cast<QLabel*>(till_->front_end().WidgetOf(*splash->FindControl("Image1")));
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->pixmap().isNull());
    EXPECT_EQ(Shown("Dialog"), nullptr);

    // A key press alone, with no release, is enough for the splash to hand over.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(window, &key);
    EXPECT_NE(Shown("Dialog"), nullptr);
    EXPECT_FALSE(splash->IsLoaded());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SplashTest, IDisagreeEndsTheProgram) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(till_->front_end().WindowOf(*Shown("frmSplash")), &key);
    forms::Form* agreement = Shown("Dialog");
    ASSERT_NE(agreement, nullptr);
    auto* disagree = qobject_cast<QPushButton*>(till_->front_end().WidgetOf(*agreement->FindControl("CancelButton")));
    ASSERT_NE(disagree, nullptr);
    disagree->click();
    EXPECT_FALSE(till_->Running());
}

// With no key, the splash's own timer has to fire inside a running event loop. The poll quits as
// soon as the agreement shows, and the ten-second single shot ends the wait should it never come.
TEST_F(SplashTest, HandsOverAfterThreeSecondsOnTheEventLoop) {
    ASSERT_NE(Shown("frmSplash"), nullptr);
    QEventLoop wait;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (Shown("Dialog") != nullptr) wait.quit();
    });
    poll.start(50);
    QTimer::singleShot(10'000, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_NE(Shown("Dialog"), nullptr);
    EXPECT_EQ(Shown("frmSplash"), nullptr);
}

}  // namespace
