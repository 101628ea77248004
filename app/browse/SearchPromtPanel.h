#pragma once
// SearchPromtPanel: the suggestion panel under the search bar. On every text change of
// its field it offers up to five names of the current list that contain the text; a tap
// on one puts that name in the field and closes the panel, as Enter and leaving the field
// do. Its children are the current suggestions; its background shows only while it has
// any, and the lists below move down under it (it never covers a result).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class InputField;
}  // namespace engine::ui

namespace app {

class SearchPromtPanel : public engine::Component {
public:
    static constexpr size_t MAX_SUGGESTIONS = 5;
    /// Builds one suggestion under the panel: an object with a text and a button among
    /// its children.
    using SuggestionTemplate = std::function<engine::GameObject&(engine::GameObject& parent)>;

    // Scene references.
    engine::Ref<engine::ui::InputField> searchInputField;
    SuggestionTemplate suggestionTemplate;
    engine::Ref<engine::ui::Image> backgroundImage;

    /// Gap between the panel's lower edge and the lists it pushes down.
    static constexpr float LIST_GAP = 8;

    void OnSearchInputValueChanged(const std::string& value);
    /// Removes every suggestion (the text stays).
    void Close();
    /// The names now offered, in order.
    std::vector<std::string> Suggestions() const;

    std::string TypeName() const override { return "SearchPromtPanel"; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    bool _subscribed = false;
};

}  // namespace app
