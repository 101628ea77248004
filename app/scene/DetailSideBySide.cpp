#include "app/scene/DetailSideBySide.h"

#include "app/look/Theme.h"
#include "app/scene/DetailPages.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace app::scene {

DetailSideBySide::Saved DetailSideBySide::Save(const engine::ui::RectTransform& r) {
    return {r.AnchorMin(), r.AnchorMax(), r.OffsetMin(), r.OffsetMax()};
}

void DetailSideBySide::Set(engine::ui::RectTransform& r, const Saved& s) {
    if (r.AnchorMin() != s.AnchorMin || r.AnchorMax() != s.AnchorMax) r.SetAnchors(s.AnchorMin, s.AnchorMax);
    if (r.OffsetMin() != s.OffsetMin) r.SetOffsetMin(s.OffsetMin);
    if (r.OffsetMax() != s.OffsetMax) r.SetOffsetMax(s.OffsetMax);
}

void DetailSideBySide::Apply() {
    engine::ui::RectTransform *p = page.Get(), *image = imageArea.Get(), *title = titleRow.Get(), *text = description.Get();
    if (!p || !image || !title || !text) return;
    if (!_saved) {
        _image = Save(*image);
        _title = Save(*title);
        _description = Save(*text);
        _saved = true;
    }
    const engine::Vec2 size = p->Size();
    _sideBySide = size.x > size.y;
    if (!_sideBySide) {
        Set(*image, _image);
        Set(*title, _title);
        Set(*text, _description);
        return;
    }
    // The carousel keeps its own lower edge inside the area (higher for wallpapers): the
    // area reaches as far down as puts that edge on the action bar.
    const float carouselBottom = carousel ? carousel->OffsetMin().y : 0;
    Set(*image, {{0, 0}, {SPLIT, 1}, {margin, actionBarHeight + margin - carouselBottom}, {-margin, -margin}});
    Set(*title, {{SPLIT, 1}, {1, 1}, {0, -margin - titleRowHeight}, {0, -margin}});
    Set(*text, {{SPLIT, 0}, {1, 1}, {0, actionBarHeight}, {0, -margin - titleRowHeight}});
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
    side.titleRowHeight = title ? title->GetComponent<engine::ui::RectTransform>()->Size().y : 0;
    side.margin = theme::space::M;
}

}  // namespace app::scene
