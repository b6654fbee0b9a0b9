// Qt's fonts need a QGuiApplication; tests get one without a display.
#pragma once

#include <QGuiApplication>

#include <cstdlib>

inline void EnsureGuiApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "test_print_qt";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
}
