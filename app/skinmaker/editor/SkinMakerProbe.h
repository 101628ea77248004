#pragma once
// The skin editor's state as the automation's "skinmaker" probe reports it; with a
// pixel (x, y) of the skin it adds that pixel's RGBA.
#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace app::SkinMaker {

class PanelSkinMakerController;

struct ProbePixel {
    int x = 0, y = 0;
};

nlohmann::json SkinMakerProbe(const PanelSkinMakerController& editor, std::optional<ProbePixel> pixel = {});

}  // namespace app::SkinMaker
