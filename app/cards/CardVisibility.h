#pragma once
// CardVisibility: works out once per scroll change which cards of a scroll view lie in
// its viewport, and has only the cards that may have changed look again. The cards sit
// in list order (top to bottom), so the ones overlapping the viewport are found by a
// search over their edges rather than by every card checking itself.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine::ui {
class ScrollRect;
}

namespace app {

class ModAllData;

class CardVisibility : public engine::Component {
public:
    /// The tracker of the scroll view, added on first use.
    static CardVisibility& For(engine::ui::ScrollRect& scroll);

    void Add(ModAllData& card);
    /// A card was destroyed; the next pass drops it.
    void Removed();
    /// Called by a card when its on-screen state changed, from whatever check.
    void ShownChanged(ModAllData& card, bool shown);
    /// Checks the cards that overlap the viewport, those shown before and those added
    /// since the last pass.
    void Refresh();

    std::string TypeName() const override { return "CardVisibility"; }

protected:
    void OnCreated() override;

private:
    void DropDestroyed();

    engine::Connection _moved;
    std::vector<engine::Ref<ModAllData>> _cards;
    std::vector<engine::Ref<ModAllData>> _shown;
    /// Cards below this index were laid out before the last pass.
    size_t _seen = 0;
    bool _destroyed = false;
};

}  // namespace app
