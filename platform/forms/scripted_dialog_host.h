#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/dialog_host.h"

namespace forms {

// Thrown when a dialog comes up that the script did not expect: a message
// box or input box with no answer queued (or a queued answer that does not
// fit it), or a modal form left open with nothing queued to work it. The
// message names the prompt or the form, so a failing test says which.
class UnexpectedDialog : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The dialog host of tests and the scenario runner. It records every
// dialog, answers each from the queue in order, and throws UnexpectedDialog
// on one it has no answer for.
//
// A modal form runs inside the caller's Show: the host pumps the event
// queue (DoEvents), and while the form stays open it runs the next queued
// modal action, or asks the modal driver (a runner reading its next
// command); when neither has anything, the test fails.
//
// A message box may also be held up (QueueHold): it then stays up while the
// message driver runs (a runner reading the commands that look at the
// screen behind it), until an answer with a button is queued for it.
class ScriptedDialogHost : public DialogHost {
public:
    struct Record {
        enum class Kind { Message, Input };
        Kind kind = Kind::Message;
        std::string prompt;
        std::string title;
        int buttons = 0;           // message boxes
        std::string default_text;  // input boxes
        bool masked = false;       // input boxes showing "*" for each character
        int answer = 0;            // the button given (input boxes: vbOK or vbCancel)
        std::string input;         // the text given to an input box
    };

    // The answer to the next message box: vbOK, vbYes, vbNo, ...
    void QueueAnswer(int answer);
    // The next input box: OK with this text, or Cancel.
    void QueueInput(std::string text);
    void QueueInputCancel();
    // An action for the next time a modal form waits for the user, given
    // the form (for example: click its EXIT key).
    void QueueModalAction(std::function<void(Form&)> action);
    // Asked whenever a modal form waits and no action is queued; returns
    // false when it has nothing more to do.
    void SetModalDriver(std::function<bool(Form&)> driver) { modal_driver_ = std::move(driver); }
    // The next message box stays up until an answer is queued while it is.
    void QueueHold();
    // Asked again and again while a held message box is up; returns false
    // when it has nothing more to do.
    void SetMessageDriver(std::function<bool()> driver) { message_driver_ = std::move(driver); }
    // A held message box is up now.
    bool MessageBoxHeld() const { return message_held_; }

    // Every message and input box so far, in order.
    const std::vector<Record>& Dialogs() const { return records_; }
    // The prompts of the message boxes alone.
    std::vector<std::string> Messages() const;
    struct BeepRecord {
        int frequency;
        int duration_ms;
    };
    const std::vector<BeepRecord>& Beeps() const { return beeps_; }
    // Answers and actions queued but not used yet (a test may expect 0).
    std::size_t Unused() const { return answers_.size() + modal_actions_.size(); }
    void ClearRecords();

    int ShowMessageBox(const MessageBoxRequest& request) override;
    std::optional<std::string> ShowInputBox(const InputBoxRequest& request) override;
    void RunModal(Form& form) override;
    void Beep(int frequency, int duration_ms) override;

private:
    struct Answer {
        Record::Kind kind;
        int button;
        std::string text;
    };

    Answer TakeAnswer(Record::Kind kind, const std::string& what);
    bool NextIsHold() const;
    Answer HoldUp(const std::string& what);

    std::deque<Answer> answers_;
    std::deque<std::function<void(Form&)>> modal_actions_;
    std::function<bool(Form&)> modal_driver_;
    std::function<bool()> message_driver_;
    bool message_held_ = false;
    std::vector<Record> records_;
    std::vector<BeepRecord> beeps_;
};

}  // namespace forms
