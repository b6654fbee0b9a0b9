#include "gui/till/end_on_signal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include <QSocketNotifier>

#include "gui/till/till_gui.h"

namespace gui {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT};
// How often an end that waits for an open box looks again.
constexpr int kRetryMs = 200;

// A signal handler reaches nothing but what lies at a fixed place: the
// pipe's write end, set while an EndOnSignal exists.
volatile sig_atomic_t signal_pipe = -1;

void WriteToPipe(int) {
    const int saved = errno;
    const char byte = 1;
    (void)::write(signal_pipe, &byte, 1);  // a full pipe already says enough
    errno = saved;
}

}  // namespace

EndOnSignal::EndOnSignal(TillGui& till) : till_(till) {
    if (signal_pipe != -1) throw std::logic_error("the end signals have a handler already");
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("no pipe for the end signals");
    signal_pipe = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { TakeSignal(); });
    retry_.setInterval(kRetryMs);
    QObject::connect(&retry_, &QTimer::timeout, this, [this] { TryToEnd(); });
    struct sigaction action {};
    action.sa_handler = WriteToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kEndSignals) ::sigaction(signal, &action, nullptr);
}

EndOnSignal::~EndOnSignal() {
    for (int signal : kEndSignals) ::signal(signal, SIG_DFL);
    signal_pipe = -1;
    delete notifier_;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void EndOnSignal::TakeSignal() {
    char bytes[16];
    while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    TryToEnd();
}

void EndOnSignal::TryToEnd() {
    if (till_.EndAsTheCloseBoxDoes()) {
        retry_.stop();
    } else if (!retry_.isActive()) {
        retry_.start();
    }
}

}  // namespace gui
