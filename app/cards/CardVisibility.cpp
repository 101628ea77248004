/*
 * Keeps a scroll view's cards in list order and, when the view moves, asks those whose visibility
 * may have changed to check themselves. Refresh joins three groups: the cards shown before, the
 * run that overlaps the viewport now, and the cards added since the last pass. A card's check
 * reports back through ShownChanged, which maintains the shown list for the next pass. Cards must
 * be added top to bottom, because the search relies on falling edges.
 */
#include "app/cards/CardVisibility.h"

#include "app/cards/ModAllData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace app {

namespace ui = engine::ui;

namespace {

struct Edges {
    float Bottom, Top;
};

Edges EdgesOf(engine::GameObject& object) {
    const auto* rt = object.GetComponent<ui::RectTransform>();
    if (!rt) return {0, 0};
    const auto corners = rt->WorldCorners();
    return {corners[0].y, corners[1].y};
}

}  // namespace

CardVisibility& CardVisibility::For(ui::ScrollRect& scroll) {
    if (auto* tracker = scroll.Owner().GetComponent<CardVisibility>()) return *tracker;
    return scroll.Owner().AddComponent<CardVisibility>();
}

void CardVisibility::OnCreated() {
    if (auto* scroll = Owner().GetComponent<ui::ScrollRect>()) {
        engine::Ref<CardVisibility> self(this);
        _moved = scroll->PositionChanged.Subscribe([self](engine::Vec2) {
            if (CardVisibility* tracker = self.Get()) tracker->Refresh();
        });
    }
}

void CardVisibility::Add(ModAllData& card) { _cards.emplace_back(&card); }

void CardVisibility::Removed() { _destroyed = true; }

void CardVisibility::ShownChanged(ModAllData& card, bool shown) {
    const engine::Ref<ModAllData> ref(&card);
    const auto at = std::find(_shown.begin(), _shown.end(), ref);
    if (shown && at == _shown.end()) _shown.push_back(ref);
    if (!shown && at != _shown.end()) _shown.erase(at);
}

// Compacts the list in place and recounts _seen, so the boundary between laid-out and new cards
// survives removals. With five cards, _seen at 3 and card 1 gone, four remain and _seen becomes 2.
void CardVisibility::DropDestroyed() {
    size_t kept = 0, seen = 0;
    for (size_t i = 0; i < _cards.size(); ++i) {
        if (!_cards[i]) continue;
        if (i < _seen) ++seen;
        _cards[kept++] = std::move(_cards[i]);
    }
    _cards.resize(kept);
    _seen = seen;
    _destroyed = false;
    std::erase_if(_shown, [](const engine::Ref<ModAllData>& c) { return !c; });
}

void CardVisibility::Refresh() {
    const auto* viewRect = Owner().GetComponent<ui::RectTransform>();
    if (!viewRect) return;
    if (_destroyed) DropDestroyed();
    const auto view = viewRect->WorldCorners();
    const float viewBottom = view[0].y, viewTop = view[1].y;

    // Edges fall down the list, so the cards that overlap the viewport are one run.
    const size_t placed = std::min(_seen, _cards.size());
    const auto begin = _cards.begin(), end = begin + static_cast<std::ptrdiff_t>(placed);
    // With a viewport from 0 to 100 and cards 40 high whose tops are 180, 140, 100, 60, 20 and
    // -20, this skips card 0 and the next search stops at card 5, leaving cards 1 to 4. Touching
    // edges count, as in IsRectOnScreen.
    const auto first = std::partition_point(begin, end, [&](const engine::Ref<ModAllData>& c) {
        return !c || EdgesOf(c.Raw()->Owner()).Bottom > viewTop;
    });
    const auto last = std::partition_point(first, end, [&](const engine::Ref<ModAllData>& c) {
        return !c || EdgesOf(c.Raw()->Owner()).Top >= viewBottom;
    });

    // A copy, because the checks below call ShownChanged, which edits _shown while the loop runs.
    // A card in two groups is looked at twice; the second look normally finds no change.
    std::vector<engine::Ref<ModAllData>> check(_shown);
    check.insert(check.end(), first, last);
    check.insert(check.end(), end, _cards.end());
    _seen = _cards.size();
    for (const auto& ref : check)
        if (ModAllData* card = ref.Get()) card->IsRectOnScreen();
}

}  // namespace app
