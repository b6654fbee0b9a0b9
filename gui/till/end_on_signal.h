// SIGTERM (a service manager's stop, `kill`) and SIGINT (Ctrl+C where the
// till was started) end the till soundly, as closing the sale screen's
// window does: the open sale stays in SALE.NEW for the next start, and the
// databases are written back and recorded as closed. Left to their default,
// both would end the process on the spot, and the next start would check
// every page of both databases.
//
// The signal only writes a byte to a pipe; the till ends from its own event
// loop, between two steps, never inside one. While a message box or a modal
// window waits for an answer the end waits too (ending then would take the
// box's default for the clerk's answer), and comes once it is closed.
#pragma once

#include <QObject>
#include <QTimer>

class QSocketNotifier;

namespace gui {

class TillGui;

// One at a time in a process: the signals have one handler.
class EndOnSignal : public QObject {
public:
    explicit EndOnSignal(TillGui& till);
    ~EndOnSignal() override;
    EndOnSignal(const EndOnSignal&) = delete;
    EndOnSignal& operator=(const EndOnSignal&) = delete;

private:
    void TakeSignal();
    void TryToEnd();

    TillGui& till_;
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    QTimer retry_;
};

}  // namespace gui
