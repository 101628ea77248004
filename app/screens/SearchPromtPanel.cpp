/*
 * Turns the text typed into a search field into a short list of tappable suggestions. Each change
 * of the value runs OnSearchInputValueChanged, which matches it against the current subcategory's
 * content and rebuilds the owner's children from the template; a tap writes the suggestion's name
 * back into the field. Every child of the owner counts as a suggestion, so nothing else may be
 * parented there.
 */
#include "app/screens/SearchPromtPanel.h"

#include "app/core/ModContentData.h"
#include "app/screens/PanelsAndBtns.h"
#include "app/screens/SearchMatch.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/encoding/DisplayText.h"

namespace app {

void SearchPromtPanel::OnStart() {
    engine::ui::InputField* field = searchInputField.Get();
    // The flag is set only once a field exists, so a repeated start adds no second listener.
    if (!field || _subscribed) return;
    _subscribed = true;
    engine::Ref<SearchPromtPanel> self(this);
    field->OnValueChanged.push_back([self](const std::string& value) {
        if (SearchPromtPanel* panel = self.Get()) panel->OnSearchInputValueChanged(value);
    });
}

void SearchPromtPanel::OnFrame() {
    if (engine::ui::Image* back = backgroundImage.Get()) back->SetEnabled(Owner().ChildCount() > 0);
}

void SearchPromtPanel::OnSearchInputValueChanged(const std::string& value) {
    ItemList matches;
    if (PanelsAndBtns* nav = PanelsAndBtns::Default; nav && !value.empty())
        matches = SearchMatch::Filter(nav->GetCurrentSubCategoryContentList(), value, MAX_SUGGESTIONS);
    while (Owner().ChildCount() > 0) Owner().GetChild(0).DestroyImmediate();
    // The old rows are gone by now, so emptying the field also empties the list.
    if (value.empty() || !suggestionTemplate) return;
    for (size_t i = 0; i < matches.size() && i < MAX_SUGGESTIONS; ++i) {
        // Copied because the listener outlives matches; it is read unchecked, so a match must have
        // a name.
        const std::string name = *matches[i]->Name;
        engine::GameObject& suggestion = suggestionTemplate(Owner());
        auto texts = suggestion.GetComponentsInChildren<engine::ui::Text>(true);
        if (!texts.empty()) texts.front()->SetText(engine::DisplayText::Line(name));
        auto buttons = suggestion.GetComponentsInChildren<engine::ui::Button>(true);
        if (buttons.empty()) continue;
        engine::Ref<engine::ui::InputField> field = searchInputField;
        buttons.front()->AddListener([field, name] {
            if (engine::ui::InputField* f = field.Get()) f->SetText(name);
        });
    }
}

std::vector<std::string> SearchPromtPanel::Suggestions() const {
    std::vector<std::string> names;
    for (int i = 0; i < Owner().ChildCount(); ++i) {
        auto texts = Owner().GetChild(i).GetComponentsInChildren<engine::ui::Text>(true);
        // A row without a text still adds an empty entry, keeping indexes equal to child
        // positions.
        names.push_back(texts.empty() ? std::string() : texts.front()->GetText());
    }
    return names;
}

}  // namespace app
