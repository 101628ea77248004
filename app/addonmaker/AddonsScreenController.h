#pragma once
// The addons screen's entry point: receives the parsed creature list at start-up.
// (Its cards, filters and pop-up come with the addon maker screen.)
#include <optional>

#include "app/core/AddonMakerContent.h"
#include "engine/core/Component.h"

namespace app {

class AddonsScreenController : public engine::Component {
public:
    void Init(AddonMakerContent content);
    const std::optional<AddonMakerContent>& Content() const { return _content; }

    std::string TypeName() const override { return "AddonsScreenController"; }

private:
    std::optional<AddonMakerContent> _content;
};

}  // namespace app
