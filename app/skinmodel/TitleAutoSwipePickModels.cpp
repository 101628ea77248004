/*
 * Steps through a list of titles by arrow or sideways swipe and reports the new index. Arrows and
 * swipes both end in Step, which wraps round and calls SetIndex, the place where index, shown
 * title and event are kept in line. BuildModelPicker creates the objects and connects the buttons.
 */
#include "app/skinmodel/TitleAutoSwipePickModels.h"

#include "app/look/Theme.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiObject.h"

#include <algorithm>
#include <cmath>

namespace app::SkinMaker {

namespace th = app::theme;
using engine::GameObject;

// Out of range indices are clamped, so 5 with two titles becomes 1; with no titles the index is 0
// and the text empty. The text is written even when the index stays the same, and before the
// event, so listeners find the picker up to date.
void TitleAutoSwipePickModels::SetIndex(int index, bool notify) {
    int count = static_cast<int>(titles.size());
    index = count ? std::clamp(index, 0, count - 1) : 0;
    bool changed = index != currentActivePointTitle;
    currentActivePointTitle = index;
    if (auto* t = titleText.Get()) t->SetText(count ? titles[index] : std::string());
    if (changed && notify) OnIndexChanged.Raise(index);
}

void TitleAutoSwipePickModels::Step(int delta) {
    int count = static_cast<int>(titles.size());
    if (count < 2) return;
    // The added count keeps the remainder from being negative: with three titles, -1 from index 0
    // gives (-1 + 3) % 3 = 2.
    SetIndex(((currentActivePointTitle + delta) % count + count) % count);
}

// Takes a drag that is at least as much sideways as up or down; an exact diagonal counts as
// sideways.
bool TitleAutoSwipePickModels::AcceptsDrag(engine::Vec2 movement) const { return std::fabs(movement.x) >= std::fabs(movement.y); }

void TitleAutoSwipePickModels::OnBeginDrag(engine::ui::PointerData&) { _swipe = 0; }

void TitleAutoSwipePickModels::OnDrag(engine::ui::PointerData& e) { _swipe += e.Delta.x; }

// Only the net distance counts: 70 pixels left and 20 back is -50, short of the 60 needed, so
// nothing changes.
void TitleAutoSwipePickModels::OnEndDrag(engine::ui::PointerData&) {
    // A swipe to the left brings the next template in from the right.
    if (_swipe <= -SWIPE_PIXELS) Next();
    else if (_swipe >= SWIPE_PIXELS) Previous();
    _swipe = 0;
}

TitleAutoSwipePickModels& BuildModelPicker(GameObject& parent, std::vector<std::string> titles) {
    using namespace engine::ui;
    GameObject& root = CreateUiObject(parent, "ModelPicker");
    auto& bg = root.AddComponent<Image>();  // the swipe area
    bg.SetColor(th::color::SURFACE);
    auto arrow = [&](const char* name, const char* label, float anchorX) -> Button& {
        Button& b = UiFactory::CreateButton(root, name, label, {th::space::ICON_BUTTON, th::space::ICON_BUTTON});
        auto* rt = b.Owner().GetComponent<RectTransform>();
        rt->SetAnchors({anchorX, 0.5f}, {anchorX, 0.5f});
        // Mirrors the inset: the left arrow is pushed right from its edge by half its width plus a
        // gap, the right arrow equally far left.
        rt->SetAnchoredPosition({anchorX < 0.5f ? th::space::ICON_BUTTON / 2 + th::space::S : -th::space::ICON_BUTTON / 2 - th::space::S, 0});
        if (auto* img = b.Owner().GetComponent<Image>()) img->SetColor(th::color::SURFACE_RAISED);
        if (GameObject* l = b.Owner().FindChild("Label"))
            if (auto* t = l->GetComponent<Text>()) {
                t->SetColor(th::color::TEXT);
                t->SetFontSize(th::type::HEADING);
            }
        return b;
    };
    Button& prev = arrow("Previous", "<", 0);
    Button& next = arrow("Next", ">", 1);
    Text& title = UiFactory::CreateLabel(root, "Title", titles.empty() ? "" : titles[0], th::type::HEADING);
    title.SetColor(th::color::TEXT);
    title.SetAlignment(TextAnchor::MiddleCenter);
    // Lets a swipe that starts on the title reach the background image behind it.
    title.SetRaycastTarget(false);

    auto& picker = root.AddComponent<TitleAutoSwipePickModels>();
    // Moved only now, because the title label above still reads the first entry.
    picker.titles = std::move(titles);
    picker.titleText = &title;
    picker.previousButton = &prev;
    picker.nextButton = &next;
    prev.AddListener([&picker] { picker.Previous(); });
    next.AddListener([&picker] { picker.Next(); });
    // Brings text and index in line without raising the event.
    picker.SetIndex(0, false);
    return picker;
}

}  // namespace app::SkinMaker
