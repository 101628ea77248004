// The toast queue: one toast at a time, each for its seconds from when it is first drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Toasts.h"

using engine::Toasts;

namespace {

// Drops the timing so that a frame can be compared by its texts alone.
std::vector<std::string> Texts(const std::vector<engine::Toast>& toasts) {
    std::vector<std::string> out;
    for (const auto& t : toasts) out.push_back(t.Text);
    return out;
}

TEST(PlatformToasts, ShowOneAtATimeInOrder) {
    Toasts toasts;
    toasts.Show("Saved to gallery");
    toasts.Show("Copied to clipboard", 1.0);

    // The first toast has the default 2 s and starts when drawn at 10.0, so it shows at 11.99 and
    // is gone at 12.0. The second starts only then and its 1 s ends at 13.0, itself excluded.
    const std::vector<std::pair<double, std::vector<std::string>>> frames = {
        {10.0, {"Saved to gallery"}},
        {11.99, {"Saved to gallery"}},
        {12.0, {"Copied to clipboard"}},
        {12.5, {"Copied to clipboard"}},
        {13.0, {}},
    };
    for (const auto& [now, expected] : frames) EXPECT_EQ(Texts(toasts.Active(now)), expected) << now;
    EXPECT_EQ(toasts.Pending(), 0u);

    ASSERT_EQ(toasts.Records().size(), 2u);
    EXPECT_EQ(toasts.Records()[0].Text, "Saved to gallery");
    EXPECT_EQ(toasts.Records()[0].Seconds, 2.0);
    EXPECT_EQ(toasts.Records()[1].Seconds, 1.0);
}

TEST(PlatformToasts, ActiveToastCarriesItsTiming) {
    Toasts toasts;
    toasts.Show("a");
    // This first call starts the toast at 5.0; asking again at 6.0 must not move its start.
    toasts.Active(5.0);
    auto active = toasts.Active(6.0);
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].Start, 5.0);
    EXPECT_EQ(active[0].Seconds, 2.0);
}

TEST(PlatformToasts, DurationsThatAreNotPositiveNumbersBecomeShort) {
    Toasts toasts;
    // NaN compares false with everything, so a plain "not above zero" test would miss it, and an
    // infinite toast would block the queue.
    for (double bad : {0.0, -1.0, double(NAN), double(INFINITY)}) toasts.Show("x", bad);
    for (const auto& r : toasts.Records()) EXPECT_EQ(r.Seconds, Toasts::SHORT_SECONDS);
}

}  // namespace
