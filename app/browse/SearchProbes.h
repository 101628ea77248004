#pragma once
// The carousel's and the search bar's state as the automation reports them.
#include <nlohmann/json_fwd.hpp>

namespace app {

class DescriptionImageBuilder;
class PanelsAndBtns;
class SearchPromtPanel;

/// pages (path, state, scale, brightness), currentPageIndex, dots (opacity, highlighted).
nlohmann::json CarouselProbe(const DescriptionImageBuilder& builder);
/// fieldShown, text, suggestions, cancelShown, crossShown, backgroundShown.
nlohmann::json SearchProbe(const PanelsAndBtns& nav, const SearchPromtPanel* suggestions);

}  // namespace app
