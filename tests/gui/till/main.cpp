// The widgets need a QApplication for the whole run, made before the tests
// and gone before the program exits; the offscreen platform unless the
// environment names another; a CUPS of its own, with no queues.
#include <QApplication>

#include <gtest/gtest.h>

#include "tests/gui/printer_set_of_its_own.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const gui_test::PrinterSetOfItsOwn printers;
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
