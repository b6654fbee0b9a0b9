// What the smoke tests of the till's windows share: a data directory of
// their own, removed afterwards, and a clerk who answers every message box.
#pragma once

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "gui/front_end.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"

namespace smoke_test {

class TempDataDirectory {
public:
    TempDataDirectory() {
        std::random_device random;
        root_ = std::filesystem::temp_directory_path() / ("orvex-gui-" + std::to_string(random()));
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

// Answers every message box with its default button while the test runs,
// keeping the prompts, as a clerk who only presses Enter would, and
// cancels any input box. Told to, it answers Yes where a box asks, and
// types a given text into input boxes.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && box->isVisible()) {
                prompts_.push_back(box->text().toStdString());
                QAbstractButton* yes = answer_yes_ ? box->button(QMessageBox::Yes) : nullptr;
                if (yes != nullptr) {
                    yes->click();
                } else {
                    (box->defaultButton() != nullptr ? box->defaultButton() : box->buttons().front())->click();
                }
            } else if (auto* input = qobject_cast<QInputDialog*>(modal); input != nullptr && input->isVisible()) {
                if (input_text_.isEmpty()) {
                    input->reject();
                } else {
                    input->setTextValue(input_text_);
                    input->accept();
                }
            }
        });
        poll_.start();
    }
    const std::vector<std::string>& prompts() const { return prompts_; }
    void AnswerYes() { answer_yes_ = true; }
    void AnswerInputs(QString text) { input_text_ = std::move(text); }

private:
    bool answer_yes_ = false;
    QString input_text_;
    QTimer poll_;
    std::vector<std::string> prompts_;
};

// Shows a modal form through `show` (as the key that opens it does), works
// it with `user` once it is up, and presses its `exit` key should the user
// have left it open, so no nested loop keeps running. True when the form
// came up and was closed.
template <class F>
bool RunModalForm(forms::Application& app, const char* name, const std::function<void()>& show,
                  const std::function<void(F&)>& user, forms::CommandButton F::*exit) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* form = dynamic_cast<F*>(app.FindForm(name));
        if (form == nullptr || !form->IsShownModal()) return;
        shown = true;
        user(*form);
        if (form->IsLoaded()) (form->*exit).Click.Raise();
    });
    show();
    return shown && app.FindForm(name) == nullptr;
}

// A key as the keyboard sends it, to the focused widget of the form's window.
inline void PressKeyIn(gui::FrontEnd& front_end, forms::Form& form, int key, const QString& text = {},
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* window = front_end.WindowOf(form);
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &up);
}

}  // namespace smoke_test
