// SIGTERM ends the till as closing its sale screen does: the screen closes,
// the program's loop would end, and the databases are recorded as closed
// soundly. While a message box waits for the clerk the end waits for it.
#include "gui/till/end_on_signal.h"

#include <signal.h>

#include <chrono>
#include <functional>
#include <thread>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/database_close_record.h"
#include "gui/form_window.h"
#include "tests/gui/till/sale_screen_fixture.h"

namespace {

// Runs the Qt events until `done` holds or `limit` passes.
bool ProcessEventsUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < until) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

class EndOnSignalTest : public smoke_test::SaleScreenTest {};

TEST_F(EndOnSignalTest, SigtermClosesTheSaleScreenAndTheDatabasesSoundly) {
    const gui::EndOnSignal end_on_signal(*till);
    ASSERT_TRUE(till->Running());
    ::raise(SIGTERM);
    EXPECT_TRUE(ProcessEventsUntil([&] { return !till->Running(); }));
    EXPECT_FALSE(till->program().sale_screen()->IsLoaded());
    till.reset();
    EXPECT_TRUE(DatabasesAsLastClosed(files::DataDirectory(data.root())));
}

TEST_F(EndOnSignalTest, AWaitingMessageBoxIsAnsweredBeforeTheTillEnds) {
    const gui::EndOnSignal end_on_signal(*till);
    bool running_while_the_box_waits = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        poll.stop();
        ::raise(SIGTERM);
        // Time for the signal's byte and a few of the end's retries: the end
        // has every chance to come, and must not.
        ProcessEventsUntil([] { return false; }, std::chrono::milliseconds(700));
        running_while_the_box_waits = till->Running() && box->isVisible();
        box->defaultButton()->click();
    });
    poll.start();
    till->front_end().RunInput([&] { till->app().MsgBox("Finalise Sale First....."); });
    EXPECT_TRUE(running_while_the_box_waits);
    EXPECT_TRUE(ProcessEventsUntil([&] { return !till->Running(); }));
}

}  // namespace
