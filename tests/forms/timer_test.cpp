/*
 * Tests Timer1 on a shown EntryForm against the fixture's clock, which moves only when a test
 * advances it. Run moves the clock on in steps, pumps after each step, and returns how many
 * Timer1_Timer entries that run added. SetUp sets a 1000 ms interval before Show and clears the
 * trace, so the count starts from Show.
 */
#include "forms_fixture.h"

namespace {

class TimerTest : public FormsTest {
protected:
    void SetUp() override {
        form.Timer1.SetInterval(1000);
        form.Show();
        trace.clear();
    }
    // Moves the clock on and pumps, as the front end's loop does.
    int Run(std::int64_t ms, std::int64_t step = 100) {
        // Counting starts from the trace's current end, so ticks traced before this Run are not
        // included.
        const auto before = static_cast<long>(trace.size());
        // With the default step of 100, Run(900) takes nine steps; the tick due at 1000 comes only
        // on the tenth, so Run(900) then Run(100) give 0 and then 1.
        for (std::int64_t done = 0; done < ms; done += step) {
            clock.Advance(step);
            app.DoEvents();
        }
        return static_cast<int>(std::count(trace.begin() + before, trace.end(), "Timer1_Timer"));
    }
    EntryForm form{app, trace};
};

TEST_F(TimerTest, FiresEveryIntervalOfTheClock) {
    EXPECT_EQ(Run(900), 0);
    EXPECT_EQ(Run(100), 1);
    // This run takes the clock from 1000 to 3000, giving the ticks at 2000 and 3000.
    EXPECT_EQ(Run(2000), 2);
}

TEST_F(TimerTest, TimersThatMustNotRunNeverFire) {
    struct Case {
        const char* name;
        int interval;
        bool enabled;
    };
    for (const Case& c : {Case{"interval 0", 0, true}, Case{"negative interval", -5, true},
                          Case{"disabled", 1000, false}}) {
        form.Timer1.SetInterval(c.interval);
        form.Timer1.SetEnabled(c.enabled);
        EXPECT_EQ(Run(5000), 0) << c.name;
        EXPECT_FALSE(forms::FireTimer(form.Timer1)) << c.name;
        EXPECT_FALSE(app.NextTimerDue().has_value()) << c.name;
    }
}

TEST_F(TimerTest, SeveralMissedIntervalsGiveOneTick) {
    // Five intervals have passed, yet only one tick runs, and the next one is due a full interval
    // from now, not at 6000.
    clock.Advance(5500);
    app.DoEvents();
    app.DoEvents();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Timer1_Timer"), 1);
    EXPECT_EQ(app.NextTimerDue(), clock.MonotonicMs() + 1000);
}

TEST_F(TimerTest, EnablingAgainStartsTheCountFromNow) {
    EXPECT_EQ(Run(600), 0);
    form.Timer1.SetEnabled(false);
    // Disabling and enabling at 600 ms restarts the count, so the next tick comes 1000 ms later,
    // not at the old 1000 mark.
    form.Timer1.SetEnabled(true);
    EXPECT_EQ(Run(900), 0);
    EXPECT_EQ(Run(100), 1);
}

TEST_F(TimerTest, AHandlerThatSwitchesItselfOffStopsIt) {
    form.on_timer = [&] { form.Timer1.SetEnabled(false); };
    EXPECT_EQ(Run(5000), 1);
}

TEST_F(TimerTest, ATimerDoesNotReenterItsOwnHandler) {
    // The handler pumps and waits, as one that shows a message box would.
    form.on_timer = [&] {
        clock.Advance(3000);
        // The handler moves the clock on 3000 ms and pumps, but the ticks then due do not run
        // inside it, so only one tick is counted.
        app.DoEvents();
    };
    EXPECT_EQ(Run(1000), 1);
}

TEST_F(TimerTest, TimersStopWithTheirFormAndStartAgainWithIt) {
    form.Unload();
    EXPECT_EQ(Run(3000), 0);
    form.Show();
    EXPECT_EQ(Run(1000), 1);
}

TEST_F(TimerTest, TimersKeepRunningWhileAModalFormIsUp) {
    forms::Form modal(app, "Splash");
    dialogs.QueueModalAction([&](forms::Form&) {
        clock.Advance(1000);
        app.DoEvents();
    });
    // The first action moves the clock a full interval and pumps while the splash form is modal,
    // which fires Timer1 once; the second action hides the splash form to end the show.
    dialogs.QueueModalAction([](forms::Form& shown) { shown.Hide(); });
    modal.Show(forms::vbModal);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Timer1_Timer"), 1);
}

TEST_F(TimerTest, FireTimerRaisesItsEventAtOnce) {
    EXPECT_TRUE(forms::FireTimer(form.Timer1));
    EXPECT_EQ(trace, (Trace{"Timer1_Timer"}));
    // FireTimer also restarts the count, so 900 ms later nothing else has fired.
    EXPECT_EQ(Run(900), 0);  // the next one is an interval later
}

}  // namespace
