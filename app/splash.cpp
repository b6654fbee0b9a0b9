/*
 * Shows the splash picture from the data directory's IMAGE folder, then hands over to the
 * agreement through the callback given at construction. A load without the picture, a key press
 * and the timer all reach HandOver, whose flag lets only the first call show the agreement and
 * unload the form.
 */
#include "app/splash.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/files/own_files.h"

namespace {

// The picture counts only under its exact lower-case name: the folder is
// found in any letter case, but a SPLASH.JPG is not the splash.
std::filesystem::path SplashPicturePath(const files::DataDirectory& data) {
  return data.Resolve("IMAGE") / "splash.jpg";
}

bool IsPictureFile(const std::filesystem::path& path) { return files::IsOwnFile(path); }

}  // namespace

frmSplash::frmSplash(forms::Application& app, const files::DataDirectory& data,
                     std::function<void()> show_agreement)
    : Form(app, "frmSplash"), data_(data), show_agreement_(std::move(show_agreement)) {
  SetDesignValues();
  // The tick runs every 3000 ms, the interval SetDesignValues gives the timer.
  Timer10.Tick = [this] { Timer10_Timer(); };
}

void frmSplash::SetDesignValues() {
  SetControlBox(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  SetKeyPreview(true);
  Move(0, 0, 12210, 8805);
  Image1.Move(120, 120, 12000, 8595);
  Timer10.SetInterval(3000);
}

void frmSplash::Form_Load() {
  const std::filesystem::path picture = SplashPicturePath(data_);
  if (IsPictureFile(picture)) {
    Image1.SetPicture(forms::Picture(picture.string()));
    return;
  }
  HandOver();
}

void frmSplash::Form_KeyPress(int& key_ascii) {
  (void)key_ascii;
  HandOver();
}

void frmSplash::Timer10_Timer() { HandOver(); }

void frmSplash::HandOver() {
  // The timer is stopped even on a repeated call, so no further tick arrives.
  Timer10.SetEnabled(false);
  if (handed_over_) return;
  handed_over_ = true;
  show_agreement_();
  Unload();
}
