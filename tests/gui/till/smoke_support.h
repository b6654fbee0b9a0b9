// What the smoke tests of the till's windows share: a data directory of
// their own, removed afterwards, and a clerk who answers every message box.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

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
// cancels any input box. Told to, it answers Yes where a box asks.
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
                input->reject();
            }
        });
        poll_.start();
    }
    const std::vector<std::string>& prompts() const { return prompts_; }
    void AnswerYes() { answer_yes_ = true; }

private:
    bool answer_yes_ = false;
    QTimer poll_;
    std::vector<std::string> prompts_;
};

}  // namespace smoke_test
