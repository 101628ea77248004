#pragma once
// The model picker: the current template's title between two arrow buttons; a
// horizontal swipe over it or an arrow moves to the previous or next template
// (wrapping round). Its index, `currentActivePointTitle`, chooses the model of an edit.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace app::SkinMaker {

class TitleAutoSwipePickModels : public engine::Component,
                                 public engine::ui::IBeginDragHandler,
                                 public engine::ui::IDragHandler,
                                 public engine::ui::IEndDragHandler {
public:
    /// Screen pixels a swipe must travel sideways to change the template.
    static constexpr float SWIPE_PIXELS = 60;

    int currentActivePointTitle = 0;
    std::vector<std::string> titles;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Button> previousButton;
    engine::Ref<engine::ui::Button> nextButton;

    /// Raised with the new index when it changes (not when set without notification).
    engine::Event<int> OnIndexChanged;

    /// Clamped into the titles; shows its title.
    void SetIndex(int index, bool notify = true);
    void Next() { Step(1); }
    void Previous() { Step(-1); }

    void OnBeginDrag(engine::ui::PointerData& e) override;
    void OnDrag(engine::ui::PointerData& e) override;
    void OnEndDrag(engine::ui::PointerData& e) override;
    bool AcceptsDrag(engine::Vec2 movement) const override;
    std::string TypeName() const override { return "TitleAutoSwipePickModels"; }

private:
    void Step(int delta);
    float _swipe = 0;
};

/// Builds the picker "ModelPicker" under `parent`: "Previous", "Title", "Next".
TitleAutoSwipePickModels& BuildModelPicker(engine::GameObject& parent, std::vector<std::string> titles);

}  // namespace app::SkinMaker
