#pragma once
// Dropdown: a list of option texts with a selected index shown in a caption; a tap
// opens the list over everything, a tap on an option selects it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    using Listener = std::function<void(int)>;

    const std::vector<std::string>& Options() const { return _options; }
    /// Empties the list and sets the value to 0 silently.
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);
    int Value() const { return _value; }
    /// Clamped to the options; value-changed only on a change.
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    /// The selected option's text (empty without options).
    std::string SelectedText() const;

    void SetCaption(Text* caption) { _caption = caption; RefreshCaption(); }
    Text* Caption() const { return _caption.Get(); }

    bool IsExpanded() const { return static_cast<bool>(_list); }
    void Show();
    void Hide();

    void AddListener(Listener fn) { _listeners.push_back(std::move(fn)); }
    void RemoveAllListeners() { _listeners.clear(); }

    void OnPointerClick(PointerData& e) override;
    std::string TypeName() const override { return "Dropdown"; }

protected:
    void OnDisabled() override { Selectable::OnDisabled(); Hide(); }

private:
    void Set(int v, bool notify);
    void RefreshCaption();

    std::vector<std::string> _options;
    int _value = 0;
    Ref<Text> _caption;
    Ref<GameObject> _list;
    std::vector<Listener> _listeners;
};

}  // namespace engine::ui
