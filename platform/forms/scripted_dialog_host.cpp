/*
 * Answers message and input boxes from a queue, records each box in records_, and works modal
 * forms from queued actions or a driver callback. Answers are taken from the front in order, and
 * TakeAnswer throws when the front one is of the other kind. A hold entry, a message answer with
 * button 0, makes the next message box wait in HoldUp. HoldUp runs the message driver until a
 * button answer is queued somewhere in the queue. Any box without a usable answer, and any modal
 * form left with nothing to work it, throws UnexpectedDialog.
 */
#include "platform/forms/scripted_dialog_host.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/dialog_constants.h"
#include "platform/forms/form.h"

namespace forms {

void ScriptedDialogHost::QueueAnswer(int answer) {
    answers_.push_back({Record::Kind::Message, answer, {}});
}

void ScriptedDialogHost::QueueInput(std::string text) {
    // An input answer carries vbOK to mean text was given; a cancel carries vbCancel.
    answers_.push_back({Record::Kind::Input, vbOK, std::move(text)});
}

// A hold is a message answer with no button.
constexpr int kHold = 0;

void ScriptedDialogHost::QueueHold() { answers_.push_back({Record::Kind::Message, kHold, {}}); }

bool ScriptedDialogHost::NextIsHold() const {
    // Only the front entry decides; a hold further back waits for a later box.
    return !answers_.empty() && answers_.front().kind == Record::Kind::Message && answers_.front().button == kHold;
}

// Runs the message driver until an answer with a button is queued, and
// takes the first such; holds queued meanwhile stay for the boxes to come.
ScriptedDialogHost::Answer ScriptedDialogHost::HoldUp(const std::string& what) {
    // Drops the hold entry itself before the wait begins.
    answers_.pop_front();
    const auto is_button = [](const Answer& answer) {
        return answer.kind == Record::Kind::Message && answer.button != kHold;
    };
    // Set while the driver runs, so MessageBoxHeld reports true to it. It is cleared on both the
    // throwing and the normal path.
    message_held_ = true;
    auto found = answers_.end();
    // The whole queue is searched again after each driver step, because the driver may queue
    // anything. Holds and input answers queued meanwhile are skipped, and they stay in place.
    while ((found = std::find_if(answers_.begin(), answers_.end(), is_button)) == answers_.end()) {
        if (!message_driver_ || !message_driver_()) {
            message_held_ = false;
            throw UnexpectedDialog(what + " is held up with nothing left to answer it");
        }
    }
    message_held_ = false;
    Answer answer = std::move(*found);
    answers_.erase(found);
    return answer;
}

void ScriptedDialogHost::QueueInputCancel() { answers_.push_back({Record::Kind::Input, vbCancel, {}}); }

void ScriptedDialogHost::QueueModalAction(std::function<void(Form&)> action) {
    modal_actions_.push_back(std::move(action));
}

std::vector<std::string> ScriptedDialogHost::Messages() const {
    std::vector<std::string> prompts;
    for (const Record& record : records_) {
        if (record.kind == Record::Kind::Message) prompts.push_back(record.prompt);
    }
    return prompts;
}

void ScriptedDialogHost::ClearRecords() {
    records_.clear();
    beeps_.clear();
}

ScriptedDialogHost::Answer ScriptedDialogHost::TakeAnswer(Record::Kind kind, const std::string& what) {
    if (answers_.empty()) throw UnexpectedDialog(what + " with no answer queued");
    if (answers_.front().kind != kind) {
        throw UnexpectedDialog(what + ", but the next queued answer is for " +
                               (kind == Record::Kind::Message ? "an input box" : "a message box"));
    }
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

int ScriptedDialogHost::ShowMessageBox(const MessageBoxRequest& request) {
    // The box is recorded before any answer is taken, so it appears in Dialogs even when it
    // throws.
    Record& record = records_.emplace_back();
    record.kind = Record::Kind::Message;
    record.prompt = request.prompt;
    record.title = request.title;
    record.buttons = request.buttons;
    const std::string what = "message box \"" + request.prompt + "\"";
    // The record may move while the box is held; it is found again by place.
    const std::size_t place = records_.size() - 1;
    const Answer answer = NextIsHold() ? HoldUp(what) : TakeAnswer(Record::Kind::Message, what);
    if (!AnswerFits(request.buttons, answer.button)) {
        throw UnexpectedDialog(what + " has no " + AnswerName(answer.button) + " button");
    }
    // The bound check covers records_ having been cleared by ClearRecords while the box was held.
    if (place < records_.size()) records_[place].answer = answer.button;
    return answer.button;
}

std::optional<std::string> ScriptedDialogHost::ShowInputBox(const InputBoxRequest& request) {
    Record& record = records_.emplace_back();
    record.kind = Record::Kind::Input;
    record.prompt = request.prompt;
    record.title = request.title;
    record.default_text = request.default_text;
    record.masked = request.masked;
    const Answer answer = TakeAnswer(Record::Kind::Input, "input box \"" + request.prompt + "\"");
    record.answer = answer.button;
    // A cancelled input box returns no text and leaves record.input empty.
    if (answer.button == vbCancel) return std::nullopt;
    record.input = answer.text;
    return answer.text;
}

void ScriptedDialogHost::RunModal(Form& form) {
    while (form.IsShownModal()) {
        // Events are pumped before each step, and the form may close during them.
        form.App().DoEvents();
        if (!form.IsShownModal()) break;
        if (!modal_actions_.empty()) {
            std::function<void(Form&)> action = std::move(modal_actions_.front());
            modal_actions_.pop_front();
            // One action per wait; the loop then pumps events again before using the next action
            // or the driver.
            action(form);
            continue;
        }
        if (modal_driver_ && modal_driver_(form)) continue;
        throw UnexpectedDialog("modal form \"" + form.Name() +
                               "\" is open with nothing queued to work it");
    }
}

void ScriptedDialogHost::Beep(int frequency, int duration_ms) {
    // Only recorded; no sound is made.
    beeps_.push_back({frequency, duration_ms});
}

}  // namespace forms
