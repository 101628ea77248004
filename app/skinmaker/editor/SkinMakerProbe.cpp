/*
 * Gathers the editor's state into one JSON object without changing the editor. Plain fields are
 * copied directly, while colours and the hidden-part mask are converted to arrays. Views, model
 * and texture may be absent, and each then reports a fallback value, so the keys stay the same;
 * only "pixel" depends on the request. A pixel request that cannot be met throws, and the object
 * built so far is lost.
 */
#include "app/skinmaker/editor/SkinMakerProbe.h"

#include "app/skinmaker/editor/FlatSkinView.h"
#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "app/skinmaker/editor/SkinColor.h"
#include "app/skinmodel/ModelPreview.h"
#include "app/skinmodel/RollingModel.h"
#include "app/skinmodel/SkinLayout.h"
#include "engine/core/GameObject.h"
#include "engine/encoding/Sha256.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <stdexcept>

namespace app::SkinMaker {

namespace {
nlohmann::json Rgba(engine::Color32 c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
}  // namespace

nlohmann::json SkinMakerProbe(const PanelSkinMakerController& e, std::optional<ProbePixel> pixel) {
    nlohmann::json j;
    j["editing"] = e.Editing();
    j["tool"] = e.currentMakerBtnActive;
    j["size"] = e.currentCountDrawPixels;
    j["isOuterLayer"] = e.isOuterLayer;
    j["isSave"] = e.isSave;
    j["undoEnabled"] = e.listSaveSteps.UndoEnabled();
    j["redoEnabled"] = e.listSaveSteps.RedoEnabled();
    j["currentIdSaveStep"] = e.listSaveSteps.CurrentId();
    j["saveSteps"] = e.listSaveSteps.Count();
    // The current colour is converted to bytes, so it can be compared directly with the recent and
    // palette colours.
    j["color"] = Rgba(ToColor32(e.CurrentColor()));
    j["paletteOpen"] = e.PaletteVisible();
    j["mirror"] = e.mirror;
    // Created as an array first, because an empty list would otherwise be reported as null instead
    // of [].
    j["recentColors"] = nlohmann::json::array();
    for (const auto& c : e.recentColors.Colors()) j["recentColors"].push_back(Rgba(c));
    j["palette"] = nlohmann::json::array();
    for (const auto& c : e.skinPalette) j["palette"].push_back(Rgba(c));
    j["hexValid"] = e.hexValid;
    j["hiddenParts"] = nlohmann::json::array();
    // Unpacks the mask into names: a value of 5 lists parts 0 and 2.
    for (int p = 0; p < BODY_PART_COUNT; ++p)
        if (e.hiddenParts & (1u << p)) j["hiddenParts"].push_back(PartName(static_cast<BodyPart>(p)));
    const FlatSkinView* flat = e.flatView.Get();
    // A view that exists but sits under an inactive object counts as closed.
    j["view2d"] = flat && flat->Owner().ActiveInHierarchy();
    j["grid"] = flat && flat->GridShown();
    j["view2dZoom"] = flat ? flat->Zoom() : 1.0f;
    // Two plain numbers in braces become a JSON array, horizontal first.
    if (const RollingModel* r = e.rollingModel.Get())
        j["angles"] = {r->angleHorizontalSpeed, r->angleVerticalSpeed};
    else
        j["angles"] = {0, 0};
    j["template"] = e.modelPreview ? e.modelPreview->CurrentTemplate() : 0;
    const engine::Texture* t = e.texDraw.Get();
    if (t) {
        // The hash reveals whether the picture changed without sending its pixels.
        const auto& bytes = t->RawData();
        j["texture"] = {{"width", t->Width()}, {"height", t->Height()}, {"sha256", engine::Sha256Hex(bytes.data(), bytes.size())}};
    } else {
        j["texture"] = nullptr;
    }
    if (pixel) {
        if (!t) throw std::runtime_error("no skin is being edited");
        // Checked before GetPixel is called; a 64-wide skin accepts x from 0 to 63.
        if (pixel->x < 0 || pixel->y < 0 || pixel->x >= t->Width() || pixel->y >= t->Height())
            throw std::runtime_error("pixel (" + std::to_string(pixel->x) + ", " + std::to_string(pixel->y) + ") is outside the " +
                                     std::to_string(t->Width()) + " x " + std::to_string(t->Height()) + " skin");
        j["pixel"] = {{"x", pixel->x}, {"y", pixel->y}, {"rgba", Rgba(ToColor32(t->GetPixel(pixel->x, pixel->y)))}};
    }
    return j;
}

}  // namespace app::SkinMaker
