#pragma once
// Takes the keyboard while a question is open, so Escape answers it as "Stay" would.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

#include <functional>

namespace app {

class EscapeKey : public engine::Component, public engine::ui::IKeyboardFocus {
public:
    std::function<void()> OnEscape;

    /// Takes or gives back the keyboard focus.
    void Take(bool focused);

    void OnTextInput(const char*) override {}
    void OnKey(const char* key) override;
    void OnFocusLost() override {}
    bool WantsKey(const engine::ui::KeyPress& key) const override { return key.Key == "Escape"; }
    std::string TypeName() const override { return "EscapeKey"; }
};

}  // namespace app
