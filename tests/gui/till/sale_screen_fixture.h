// The smoke tests' start: a till of its own data directory, past the
// agreement to the sale screen, clerk 1 logged on (a new till's clerk 1
// holds every right).
#pragma once

#include <memory>

#include <QApplication>
#include <QAbstractButton>
#include <QRect>

#include <gtest/gtest.h>

#include "gui/till/till_gui.h"
#include "tests/gui/till/smoke_support.h"

namespace smoke_test {

class SaleScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        till = std::make_unique<gui::TillGui>(data.root(), QRect(0, 0, 1366, 768));
        till->Start();
        forms::Form* agreement = till->app().FindForm("Dialog");
        ASSERT_NE(agreement, nullptr);
        Touch(*agreement->FindControl("OKButton"));
        ASSERT_NE(till->program().sale_screen(), nullptr);
        till->till().state.clerk_logged_on = true;
        till->till().state.clerk_number = 1;
    }
    void TearDown() override {
        till.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A key or box touched on the screen.
    void Touch(forms::Control& control) { static_cast<QAbstractButton*>(till->front_end().WidgetOf(control))->click(); }

    TempDataDirectory data;
    std::unique_ptr<gui::TillGui> till;
};

}  // namespace smoke_test
