/*
 * Turns lifecycle callbacks into "tag:event" strings, so that instances given the same vector
 * leave one trace in call order, across objects as well as within one.
 */
#pragma once
// A component that records its lifecycle calls into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace testing_support {

class Recorder : public engine::Component {
public:
    explicit Recorder(std::vector<std::string>& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
    // Frames are counted rather than journaled, which keeps the journal to state changes however
    // long a test runs.
    int Frames = 0;

protected:
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { ++Frames; }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnFocus(bool on) override { Note(on ? "focus:on" : "focus:off"); }

private:
    void Note(const std::string& what) { _journal.push_back(_tag + ":" + what); }
    // Held by reference: the vector must outlive the component, as OnDestroyed still appends to
    // it.
    std::vector<std::string>& _journal;
    std::string _tag;
};

}  // namespace testing_support
