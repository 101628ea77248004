/*
 * Registers two probes that report the carousel and search state as JSON, and a command that opens
 * an item's images. The callbacks run long after registration, so they capture Refs instead of the
 * plain references passed in. The probes test theirs first and throw a runtime_error when the
 * object is gone.
 */
#include "app/scene/SearchAutomation.h"

#include "app/browse/DescriptionImageBuilder.h"
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SceneController.h"
#include "app/browse/SearchProbes.h"
#include "app/browse/SearchPromtPanel.h"
#include "app/catalog/ModContentData.h"
#include "engine/host/AutomationDriver.h"

#include <stdexcept>
#include <string>

namespace app {

void RegisterCarouselAndSearchProbes(engine::AutomationDriver& driver, SceneController& controller, PanelsAndBtns& nav,
                                     DescriptionImageBuilder& carousel, SearchPromtPanel* suggestions) {
    engine::Ref<DescriptionImageBuilder> builder(&carousel);
    engine::Ref<PanelsAndBtns> navRef(&nav);
    // May wrap null; the search probe then passes a null panel on to SearchProbe.
    engine::Ref<SearchPromtPanel> panel(suggestions);
    engine::Ref<SceneController> ref(&controller);
    driver.RegisterProbe("detail", [builder] {
        if (!builder) throw std::runtime_error("the carousel is gone");
        return nlohmann::json{{"carousel", CarouselProbe(*builder)}};
    });
    driver.RegisterProbe("search", [navRef, panel] {
        if (!navRef) throw std::runtime_error("the navigation is gone");
        return nlohmann::json{{"search", SearchProbe(*navRef, panel.Get())}};
    });
    // A missing "source" key throws from at().
    driver.RegisterCommand("detailimages", [ref, navRef](const nlohmann::json& c) {
        const std::string source = c.at("source").get<std::string>();
        ModContentData* found = nullptr;
        // The first match wins, and the main list is searched before the wallpapers. Items without
        // a source are passed over.
        for (const ItemList* list : {&ref->Items.AllObjList, &ref->Items.WallpapersList})
            for (ModContentData* item : *list)
                if (!found && item->UrlPathSource && *item->UrlPathSource == source) found = item;
        if (!found) throw std::runtime_error("no catalog item has the source '" + source + "'");
        if (ref->BuildDetailImages) ref->BuildDetailImages(*found);
        if (navRef) navRef->SetActivePanelById(panels::DETAIL);
        // Three icon paths report 3 pages; an item with no such list counts as 1.
        return nlohmann::json{{"pages", found->UrlPathIconMultiple ? found->UrlPathIconMultiple->size() : 1}};
    });
}

}  // namespace app
