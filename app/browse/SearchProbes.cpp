/*
 * Describes the image carousel and the search bar as JSON, read from the live interface objects.
 * Both probes only read: they take the current state at the moment of the call and change nothing.
 * References to missing objects do not stop a probe; they give a default value, or the entry is
 * left out. Positions, scales and colours are rounded to four decimals, which hides tiny float
 * differences between two readings.
 */
#include "app/browse/SearchProbes.h"

#include "app/browse/DescriptionImageBuilder.h"
#include "app/browse/DetailedImage.h"
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SearchPromtPanel.h"
#include "engine/core/GameObject.h"
#include "engine/host/ObjectPath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// True only when the component exists and its object is active together with its parents, so a
// field inside a hidden panel counts as not shown.
template <typename T>
bool Shown(const engine::Ref<T>& c) {
    T* t = c.Get();
    return t && t->Owner().ActiveInHierarchy();
}

// Keeps four decimals: 0.123456 becomes 0.1235.
double Rounded(double v) { return std::round(v * 10000) / 10000; }

}  // namespace

// Pages whose object is gone are left out, whereas a missing dot keeps its place with opacity 0. A
// dot's place in the array is therefore its page index, which is what "highlighted" compares with.
nlohmann::json CarouselProbe(const DescriptionImageBuilder& builder) {
    nlohmann::json pages = nlohmann::json::array();
    for (const auto& ref : builder.iconInstances) {
        engine::GameObject* page = ref.Get();
        if (!page) continue;
        nlohmann::json p{{"scale", Rounded(page->LocalScale().x)}};
        if (auto* rect = page->GetComponent<engine::ui::RectTransform>()) p["offset"] = Rounded(rect->AnchoredPosition().x);
        // Path, state and brightness appear only for a page with a known image, so readers must
        // expect these fields to be absent.
        if (auto it = builder.iconImages.find(page); it != builder.iconImages.end() && it->second) {
            const DetailedImage& image = *it->second;
            p["path"] = image.Path();
            p["state"] = image.StateName();
            // Colours above 1 draw as full brightness.
            if (engine::ui::RawImage* raw = image.rawImage.Get()) {
                // Only the red channel is read as the brightness. A value of 1.5 is reported as 1,
                // and 0.5 stays 0.5.
                p["brightness"] = Rounded(std::min(raw->GetColor().r, 1.0f));
                p["image"] = engine::ObjectPath::Of(raw->Owner());
            }
        }
        pages.push_back(p);
    }
    nlohmann::json dots = nlohmann::json::array();
    for (size_t k = 0; k < builder.pageIndicatorInstances.size(); ++k) {
        engine::ui::Image* dot = builder.pageIndicatorInstances[k].Get();
        dots.push_back({{"opacity", dot ? Rounded(dot->GetColor().a) : 0.0},
                        {"highlighted", static_cast<int>(k) == builder.currentPageIndex}});
    }
    float x = 0;
    if (engine::ui::ScrollRect* scroll = builder.iconsScroll.Get(); scroll && scroll->Content())
        x = scroll->Content()->AnchoredPosition().x;
    return {{"pages", pages},
            {"currentPageIndex", builder.currentPageIndex},
            {"dots", dots},
            {"contentX", Rounded(x)},
            {"pageWidth", Rounded(builder.screenSize)},
            {"pointerDown", builder.isPointerOnScreen}};
}

// Gathers the search bar's state. `suggestions` may be null, which gives an empty list of names
// and no cover.
nlohmann::json SearchProbe(const PanelsAndBtns& nav, const SearchPromtPanel* suggestions) {
    engine::ui::InputField* field = nav.searchBar.inputFieldSearch.Get();
    const SearchBarRefs& bar = nav.searchBar;
    // The field's own background decides when it exists; the bar's general background object is
    // asked only when it does not.
    const bool background =
        bar.bgForInputFieldSearch ? Shown(bar.bgForInputFieldSearch) : bar.searchBackground && bar.searchBackground->ActiveInHierarchy();
    nlohmann::json names = nlohmann::json::array();
    if (suggestions)
        for (const std::string& name : suggestions->Suggestions()) names.push_back(name);
    // Whether a suggestion lies over the top of the list shown (screen origin bottom-left).
    bool cover = false;
    if (suggestions && suggestions->Owner().ChildCount() > 0)
        for (const auto* list : {nav.listScreen.scrollRectModsMaps.Get(), nav.listScreen.scrollRectSkins.Get()}) {
            // Hidden lists are passed over, so a rectangle left from another screen cannot count
            // as covered.
            if (!list || !list->Owner().ActiveInHierarchy()) continue;
            const auto panel = suggestions->Owner().GetComponent<engine::ui::RectTransform>()->ScreenRect();
            const auto view = list->Owner().GetComponent<engine::ui::RectTransform>()->ScreenRect();
            // With y growing upwards, y is a rectangle's lower edge and y + h its upper one. For a
            // list at y 100 with height 800 the top is 900: a panel reaching down to 850 covers
            // it, one that ends at 900 only touches it.
            cover = cover || panel.y < view.y + view.h;
        }
    const engine::ui::Text* placeholder = nav.searchBar.textSearchPlaceholder.Get();
    return {{"fieldShown", Shown(nav.searchBar.inputFieldSearch)},
            {"text", field ? field->GetText() : ""},
            {"placeholder", placeholder ? placeholder->GetText() : ""},
            {"suggestionsCoverList", cover},
            {"suggestions", names},
            {"cancelShown", Shown(nav.searchBar.btnCancelSearch)},
            {"crossShown", Shown(nav.searchBar.searchCrossButton)},
            {"backgroundShown", background}};
}

}  // namespace app
