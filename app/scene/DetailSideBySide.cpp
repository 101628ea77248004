/*
 * Switches a detail page between its own stacked layout and one with the pictures beside the text.
 * PlaceDetailSideBySide attaches the component and looks up the parts, and Apply then runs in each
 * late frame, so a resized window or a seed row that appears is picked up without any event. The
 * stacked layout is remembered before the first change and put back from there.
 */
#include "app/scene/DetailSideBySide.h"

#include "app/look/Theme.h"
#include "app/scene/DetailPages.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace app::scene {

DetailSideBySide::Saved DetailSideBySide::Save(const engine::ui::RectTransform& r) {
    return {r.AnchorMin(), r.AnchorMax(), r.OffsetMin(), r.OffsetMax()};
}

// Setters are called only for values that differ, so a frame in which nothing changed leaves the
// rects untouched.
void DetailSideBySide::Set(engine::ui::RectTransform& r, const Saved& s) {
    if (r.AnchorMin() != s.AnchorMin || r.AnchorMax() != s.AnchorMax) r.SetAnchors(s.AnchorMin, s.AnchorMax);
    if (r.OffsetMin() != s.OffsetMin) r.SetOffsetMin(s.OffsetMin);
    if (r.OffsetMax() != s.OffsetMax) r.SetOffsetMax(s.OffsetMax);
}

// The row is looked up on each call, so one added later is found too. The sum is its top only for
// a row anchored to the page's bottom with its pivot on its lower edge: at y 180 and 100 tall it
// gives 280.
float DetailSideBySide::SeedRowTop() const {
    const engine::ui::RectTransform* p = page.Get();
    const engine::GameObject* row = p ? p->Owner().FindChild("SeedValue") : nullptr;
    if (!row || !row->ActiveSelf()) return 0;
    const auto* r = row->GetComponent<engine::ui::RectTransform>();
    return r ? r->AnchoredPosition().y + r->SizeDelta().y : 0;
}

void DetailSideBySide::Apply() {
    engine::ui::RectTransform *p = page.Get(), *image = imageArea.Get(), *title = titleRow.Get(), *text = description.Get();
    if (!p || !image || !title || !text) return;
    // Saved once, before anything is moved. Saving again later would record the side-by-side
    // layout as the page's own.
    if (!_saved) {
        _image = Save(*image);
        _title = Save(*title);
        _description = Save(*text);
        _saved = true;
    }
    const engine::Vec2 size = p->Size();
    // A square page counts as portrait.
    _sideBySide = size.x > size.y;
    const float seedTop = SeedRowTop();
    if (!_sideBySide) {
        Saved description = _description;
        // Works on a copy, so the saved bottom edge stays intact. With a saved edge of 180, a row
        // top of 280 raises it to 280, while 0 leaves 180.
        description.OffsetMin.y = std::max(description.OffsetMin.y, seedTop);
        Set(*image, _image);
        Set(*title, _title);
        Set(*text, description);
        return;
    }
    const float floor = std::max(actionBarHeight, seedTop);
    // The carousel keeps its own lower edge inside the area (higher for wallpapers): the
    // area reaches as far down as puts that edge on the action bar.
    const float carouselBottom = carousel ? carousel->OffsetMin().y : 0;
    // With a floor of 180, a margin of 20 and a carousel edge of 50, the area starts at 150 and
    // the carousel at 200, one margin above the floor.
    Set(*image, {{0, 0}, {SPLIT, 1}, {margin, floor + margin - carouselBottom}, {-margin, -margin}});
    Set(*title, {{SPLIT, 1}, {1, 1}, {0, -margin - titleRowHeight}, {0, -margin}});
    // The description's top is the title row's lower edge, so the two meet without a gap.
    Set(*text, {{SPLIT, 0}, {1, 1}, {0, floor}, {0, -margin - titleRowHeight}});
}

void PlaceDetailSideBySide(engine::GameObject& content) {
    auto rect = [](engine::GameObject* o) {
        return engine::Ref<engine::ui::RectTransform>(o ? o->GetComponent<engine::ui::RectTransform>() : nullptr);
    };
    engine::GameObject* area = content.FindChild("ImageArea");
    engine::GameObject* title = content.FindChild("TitleRow");
    auto& side = content.AddComponent<DetailSideBySide>();
    side.page = rect(&content);
    side.imageArea = rect(area);
    side.carousel = rect(area ? area->FindChild("Carousel") : nullptr);
    side.titleRow = rect(title);
    side.description = rect(content.FindChild("DescriptionScroll"));
    side.actionBarHeight = ACTION_BAR_HEIGHT;
    // The height is read once here, so the title row must already have its final size. A missing
    // part gives an empty reference: without the carousel its edge counts as 0, without one of the
    // others Apply does nothing.
    side.titleRowHeight = title ? title->GetComponent<engine::ui::RectTransform>()->Size().y : 0;
    side.margin = theme::space::M;
}

}  // namespace app::scene
