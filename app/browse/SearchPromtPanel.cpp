/*
 * Two field events drive the suggestion list: a text change destroys and rebuilds the child
 * objects, and the end of an edit removes them. The children themselves are the state, so the
 * frame update only counts them to switch the background and to tell the navigation how far down
 * its lists must start. Listeners hold refs and check them when they run.
 */
#include "app/browse/SearchPromtPanel.h"

#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SearchMatch.h"
#include "app/catalog/ModContentData.h"
#include "engine/core/GameObject.h"
#include "engine/encoding/DisplayText.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace app {

// The flag keeps a second start from subscribing twice. Without a field it stays false, so a later
// start can still subscribe.
void SearchPromtPanel::OnStart() {
    engine::ui::InputField* field = searchInputField.Get();
    if (!field || _subscribed) return;
    _subscribed = true;
    engine::Ref<SearchPromtPanel> self(this);
    field->OnValueChanged.push_back([self](const std::string& value) {
        if (SearchPromtPanel* panel = self.Get()) panel->OnSearchInputValueChanged(value);
    });
    // Enter, Escape and a press elsewhere end the edit. A press on a suggestion ends it
    // too, before its click: that one picks, and the pick closes the panel.
    field->OnEndEdit.push_back([self](const std::string&) {
        SearchPromtPanel* panel = self.Get();
        if (!panel) return;
        engine::ui::EventSystem& events = engine::ui::UiSystem::Of(panel->GetScene()).Events();
        engine::GameObject* press = events.LastPressTarget();
        if (events.IsPressed() && press && press->IsChildOf(panel->Owner())) return;
        panel->Close();
    });
}

void SearchPromtPanel::OnFrame() {
    const bool any = Owner().ChildCount() > 0;
    if (engine::ui::Image* back = backgroundImage.Get()) back->SetEnabled(any);
    // The panel's lower edge, in units under the top of its parent (which the lists share).
    float bottom = 0;
    // A position below the parent's top has a negative y, so y = -100 with a height of 200 gives
    // 100 + 200 + 8 = 308. With no suggestions 0 is reported.
    if (any)
        if (auto* rect = Owner().GetComponent<engine::ui::RectTransform>())
            bottom = -rect->AnchoredPosition().y + rect->SizeDelta().y + LIST_GAP;
    if (PanelsAndBtns* nav = PanelsAndBtns::Default) nav->SetSuggestionsBottom(bottom);
}

// Immediate destruction matters: the loop ends only because each pass lowers the child count.
void SearchPromtPanel::Close() {
    while (Owner().ChildCount() > 0) Owner().GetChild(0).DestroyImmediate();
}

void SearchPromtPanel::OnSearchInputValueChanged(const std::string& value) {
    // Stays empty without a navigation or a text, so the old suggestions are removed and none
    // replace them.
    ItemList matches;
    if (PanelsAndBtns* nav = PanelsAndBtns::Default; nav && !value.empty())
        matches = SearchMatch::Filter(nav->GetCurrentSubCategoryContentList(), value, MAX_SUGGESTIONS);
    Close();
    if (value.empty() || !suggestionTemplate) return;
    for (size_t i = 0; i < matches.size() && i < MAX_SUGGESTIONS; ++i) {
        // The listener keeps its own copy of the name. The field gets this raw name, while the
        // label gets its display form.
        const std::string name(*matches[i]->Name);
        engine::GameObject& suggestion = suggestionTemplate(Owner());
        auto texts = suggestion.GetComponentsInChildren<engine::ui::Text>(true);
        if (!texts.empty()) texts.front()->SetText(engine::DisplayText::Line(name));
        auto buttons = suggestion.GetComponentsInChildren<engine::ui::Button>(true);
        if (buttons.empty()) continue;
        engine::Ref<engine::ui::InputField> field = searchInputField;
        engine::Ref<SearchPromtPanel> self(this);
        buttons.front()->AddListener([field, self, name] {
            if (engine::ui::InputField* f = field.Get()) f->SetText(name);
            if (SearchPromtPanel* panel = self.Get()) panel->Close();  // the name is picked: done
        });
    }
}

// Reads the labels back, so these are display forms; a child without a text gives an empty string
// and keeps its place.
std::vector<std::string> SearchPromtPanel::Suggestions() const {
    std::vector<std::string> names;
    for (int i = 0; i < Owner().ChildCount(); ++i) {
        auto texts = Owner().GetChild(i).GetComponentsInChildren<engine::ui::Text>(true);
        names.push_back(texts.empty() ? std::string() : texts.front()->GetText());
    }
    return names;
}

}  // namespace app
