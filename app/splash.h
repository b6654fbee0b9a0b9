// The splash: the till's first form. It shows IMAGE\splash.jpg for three
// seconds, or until a key is pressed, and then hands over to the user
// agreement; without the picture it hands over at once, before it is drawn.
#pragma once

#include <functional>

#include "platform/files/data_directory.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/timer.h"

class frmSplash : public forms::Form {
 public:
  // `show_agreement` loads and shows the agreement form; the splash calls it
  // once, then closes itself.
  frmSplash(forms::Application& app, const files::DataDirectory& data, std::function<void()> show_agreement);

  forms::Image Image1{*this, "Image1"};
  forms::Timer Timer10{*this, "Timer10"};

 private:
  void Form_Load() override;
  void Form_KeyPress(int& key_ascii) override;
  void Timer10_Timer();

  void SetDesignValues();
  // Stops the timer, shows the agreement and closes the splash: the timer
  // and a key press both end here, and only the first one counts.
  void HandOver();

  files::DataDirectory data_;
  std::function<void()> show_agreement_;
  bool handed_over_ = false;
};
