/*
 * Records the calls components receive and compares their exact order as objects are created,
 * switched on and off, and destroyed. Recorders append text entries to a journal owned by the test
 * and count their frames. Most tests advance the runtime by a fixed number of frames, clear the
 * journal of start-up entries, make one change and compare what was added. Weak references show
 * when an object is really gone.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "TestRuntime.h"
#include "engine/core/Log.h"

using testing_support::Recorder;
using testing_support::TestRuntime;
using Journal = std::vector<std::string>;

namespace {

/// Creates a recorded child from inside its own per-frame call, once.
class Spawner : public engine::Component {
public:
    Spawner(Journal& j) : _journal(j) {}
    Recorder* Spawned = nullptr;

protected:
    void OnFrame() override {
        // The pointer doubles as the "already done" mark, so later frames add no second child.
        if (Spawned) return;
        Spawned = &Owner().CreateChild("spawned").AddComponent<Recorder>(_journal, "S");
    }

private:
    Journal& _journal;
};

// Throws on each frame it is given, to show that the failure stays with this component.
class Thrower : public engine::Component {
protected:
    void OnFrame() override { throw std::runtime_error("boom"); }
};

}  // namespace

TEST(Lifecycle, ObjectCreatedDuringAFrameStartsThatFrameAndRunsItsFirstFrameNext) {
    Journal j;  // outlives the runtime, whose end still records
    TestRuntime rt;
    auto& spawner = rt.Root().CreateChild("spawner").AddComponent<Spawner>(j);
    rt.Frames(1);  // the spawner starts and runs its first frame, which creates the child
    ASSERT_NE(spawner.Spawned, nullptr);
    // Created and enabled come at once from inside the spawner's frame call, and start follows
    // before that frame ends. The frame call itself waits, so the count is still 0 here and 1
    // after the next frame.
    EXPECT_EQ(j, (Journal{"S:created", "S:enabled", "S:start"}));
    EXPECT_EQ(spawner.Spawned->Frames, 0);
    rt.Frames(1);
    EXPECT_EQ(spawner.Spawned->Frames, 1);
}

TEST(Lifecycle, ParentDeactivationDisablesChildrenFirstAndReactivationEnablesParentFirst) {
    Journal j;  // outlives the runtime, whose end still records
    TestRuntime rt;
    auto& parent = rt.Root().CreateChild("P");
    parent.AddComponent<Recorder>(j, "P");
    auto& child = parent.CreateChild("C");
    child.AddComponent<Recorder>(j, "C");
    rt.Frames(1);
    j.clear();

    parent.SetActive(false);
    // The child's own switch stays on; it is inactive only because its parent is. That is why
    // switching the parent back on brings the child back without touching it.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(j, (Journal{"C:disabled", "P:disabled"}));
    j.clear();
    parent.SetActive(true);
    EXPECT_EQ(j, (Journal{"P:enabled", "C:enabled"}));
}

TEST(Lifecycle, ComponentOnInactiveObjectIsCreatedAtFirstActivation) {
    Journal j;  // outlives the runtime, whose end still records
    TestRuntime rt;
    auto& o = rt.Root().CreateChild("hidden", false);
    auto& r = o.AddComponent<Recorder>(j, "H");
    // The component exists and can be referred to, but while its object is inactive it receives no
    // calls, not even created.
    rt.Frames(2);
    EXPECT_TRUE(j.empty());
    o.SetActive(true);
    // Activation delivers created and enabled immediately, while start waits for the next frame.
    // Unlike an object made in the middle of a frame, this one gets start and its first frame call
    // together.
    EXPECT_EQ(j, (Journal{"H:created", "H:enabled"}));
    rt.Frames(1);
    EXPECT_EQ(j.back(), "H:start");
    EXPECT_EQ(r.Frames, 1);
}

TEST(Lifecycle, DisablingAComponentAffectsOnlyThatComponent) {
    Journal j;  // outlives the runtime, whose end still records
    TestRuntime rt;
    auto& o = rt.Root().CreateChild("o");
    auto& a = o.AddComponent<Recorder>(j, "A");
    auto& b = o.AddComponent<Recorder>(j, "B");
    rt.Frames(1);
    a.SetEnabled(false);
    rt.Frames(3);
    // A ran in the one frame before it was disabled; B ran in that frame and the three after it, 4
    // in all.
    EXPECT_EQ(a.Frames, 1);
    EXPECT_EQ(b.Frames, 4);
    EXPECT_EQ(j.back(), "A:disabled");
}

TEST(Lifecycle, DeferredDestroyWaitsForTheFrameEndAndImmediateDestroyActsAtOnce) {
    Journal j;  // outlives the runtime, whose end still records
    TestRuntime rt;
    auto& parent = rt.Root().CreateChild("P");
    auto& deferred = parent.CreateChild("deferred");
    deferred.AddComponent<Recorder>(j, "D");
    auto& now = parent.CreateChild("now");
    now.AddComponent<Recorder>(j, "N");
    engine::Ref<engine::GameObject> deferredRef(&deferred), nowRef(&now);
    rt.Frames(1);
    j.clear();

    deferred.Destroy();
    // Destroy only marks the object: until the frame ends it is still a child and references to it
    // still hold.
    EXPECT_EQ(parent.ChildCount(), 2);
    EXPECT_TRUE(deferredRef);
    now.DestroyImmediate();
    EXPECT_EQ(parent.ChildCount(), 1);
    EXPECT_FALSE(nowRef);
    EXPECT_EQ(j, (Journal{"N:disabled", "N:destroyed"}));
    // Using a reference to a destroyed object throws instead of reaching freed memory.
    EXPECT_THROW(nowRef->Name(), engine::MissingObject);

    // Finishing a frame carries out the pending destruction, which empties the parent and clears
    // the reference.
    rt.Frames(1);
    EXPECT_EQ(parent.ChildCount(), 0);
    EXPECT_FALSE(deferredRef);
    EXPECT_EQ(j.back(), "D:destroyed");
}

TEST(Lifecycle, DestroyTakesChildrenAndComponentsWithItChildrenFirst) {
    Journal j;  // outlives the runtime, whose end still records
    TestRuntime rt;
    auto& p = rt.Root().CreateChild("P");
    auto& pr = p.AddComponent<Recorder>(j, "P");
    p.CreateChild("C").AddComponent<Recorder>(j, "C");
    engine::Ref<engine::Component> handle(&pr);
    rt.Frames(1);
    j.clear();
    p.DestroyImmediate();
    // The child is disabled and destroyed completely before its parent is touched, so a component
    // can still rely on its parent's object during its own end.
    EXPECT_EQ(j, (Journal{"C:disabled", "C:destroyed", "P:disabled", "P:destroyed"}));
    EXPECT_FALSE(handle);
}

TEST(Lifecycle, AnExceptionInAFrameCallIsLoggedAndOtherComponentsRun) {
    Journal j;  // outlives the runtime, whose end still records
    TestRuntime rt;
    // The thrower's object is created ahead of the good one, so an exception that escaped its call
    // could keep the later component from running.
    rt.Root().CreateChild("bad").AddComponent<Thrower>();
    auto& good = rt.Root().CreateChild("good").AddComponent<Recorder>(j, "G");
    // Marks the place in the log so that lines from earlier tests are not examined.
    uint64_t mark = engine::Log::NextIndex();
    rt.Frames(2);
    EXPECT_EQ(good.Frames, 2);
    auto lines = engine::Log::Since(mark);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].Level, engine::LogLevel::Error);
    EXPECT_NE(lines[0].Text.find("boom"), std::string::npos);
}

TEST(Lifecycle, FocusReachesLiveComponentsOnly) {
    Journal j;  // outlives the runtime, whose end still records
    TestRuntime rt;
    rt.Root().CreateChild("a").AddComponent<Recorder>(j, "A");
    // Created inactive, so B has no live component and must not hear about the focus change.
    rt.Root().CreateChild("b", false).AddComponent<Recorder>(j, "B");
    rt.Frames(1);
    j.clear();
    rt.Scene().SendFocus(false);
    EXPECT_EQ(j, (Journal{"A:focus:off"}));
}

TEST(Lifecycle, SiblingOrderCanBeChangedAndMovedToTheEnd) {
    TestRuntime rt;
    auto& p = rt.Root().CreateChild("P");
    auto& a = p.CreateChild("a");
    p.CreateChild("b");
    p.CreateChild("c");
    a.SetAsLastSibling();
    // Moving a to the end turns a, b, c into b, c, a; index 0 then puts it back in front.
    EXPECT_EQ(p.GetChild(0).Name(), "b");
    EXPECT_EQ(p.GetChild(2).Name(), "a");
    a.SetSiblingIndex(0);
    EXPECT_EQ(p.GetChild(0).Name(), "a");
}
