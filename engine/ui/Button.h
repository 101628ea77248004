#pragma once
// Button: raises its click listeners on a press and release on it, while live and
// interactable; Invoke() calls them from code regardless.
#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    using Listener = std::function<void()>;

    /// Listeners run in the order added; the same callable added twice runs twice.
    void AddListener(Listener fn) { _listeners.push_back(std::move(fn)); }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }
    /// Calls the listeners now; an exception ends the call and reaches the caller.
    void Invoke();

    void OnPointerClick(PointerData& e) override;
    std::string TypeName() const override { return "Button"; }

private:
    std::vector<Listener> _listeners;
};

}  // namespace engine::ui
