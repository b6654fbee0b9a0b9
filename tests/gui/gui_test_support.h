#pragma once

#include <functional>
#include <string>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

// The test program's QApplication, made by its main().
inline QApplication& TestQtApplication() { return *qApp; }

// Runs `answer` on the next modal dialog once it is up (a message box or
// an input box a handler opened), from inside its event loop.
inline void WhenDialogShows(std::function<void(QWidget&)> answer) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        answer(*dialog);
    });
    poll->start();
}

// Lets Qt deliver what is pending (deferred deletes included).
inline void ProcessQtEvents() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
