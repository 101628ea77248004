#pragma once
// FaqPanelController: builds one accordion page (help or commands) from its text each
// time the page is opened, and clears it when the page is left.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class ToggleGroup;
}

namespace app {

class OpenFaQPanel;

class FaqPanelController : public engine::Component {
public:
    using EntryTemplate = std::function<OpenFaQPanel&(engine::GameObject& parent)>;
    using SeparatorTemplate = std::function<engine::GameObject&(engine::GameObject& parent)>;

    /// The page's lines; split on the first build and kept.
    std::vector<std::string> Strings;
    std::string textFaq;
    EntryTemplate entryTemplate;
    SeparatorTemplate separatorTemplate;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::ui::ToggleGroup> toggleGroup;

    /// Builds the page: one entry per headline and body, separators between them.
    void InitNewListFaq();
    /// The entries now shown, in order.
    std::vector<OpenFaQPanel*> Entries() const;

    std::string TypeName() const override { return "FaqPanelController"; }

protected:
    void OnDisabled() override;

private:
    bool _stringsKnown = false;
};

}  // namespace app
