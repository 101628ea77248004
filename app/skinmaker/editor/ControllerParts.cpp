// Hiding and soloing body parts in PanelSkinMakerController.
#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "app/skinmaker/editor/PartsFilter.h"
#include "app/skinmodel/ModelPreview.h"
#include "app/skinmodel/PlayerModel.h"
#include "engine/render3d/MeshCollider.h"
#include "engine/render3d/MeshRenderer.h"
#include "engine/ui/Button.h"

namespace app::SkinMaker {

// Sets or clears one bit of the mask, with part 2 being the value 4. An index out of range is
// ignored.
void PanelSkinMakerController::SetPartHidden(int part, bool hidden) {
    if (part < 0 || part >= BODY_PART_COUNT) return;
    const PartMask bit = static_cast<PartMask>(1u << part);
    hiddenParts = hidden ? (hiddenParts | bit) : (hiddenParts & ~bit);
    ApplyHiddenParts();
}

void PanelSkinMakerController::SoloPart(int part) {
    if (part < 0 || part >= BODY_PART_COUNT) return;
    // Sets the bits of all parts and clears the chosen one. With six parts, for example, part 2
    // gives 63 & ~4 = 59.
    hiddenParts = static_cast<PartMask>(((1u << BODY_PART_COUNT) - 1) & ~(1u << part));
    ApplyHiddenParts();
}

void PanelSkinMakerController::ShowAllParts() {
    hiddenParts = 0;
    ApplyHiddenParts();
}

// Starts from the complete layer meshes each time, so a part that is shown again comes back whole.
void PanelSkinMakerController::ApplyHiddenParts() {
    bool slim = false;
    if (auto* p = modelPreview.Get()) {
        const auto& t = p->Templates();
        const int i = p->CurrentTemplate();
        slim = i >= 0 && i < static_cast<int>(t.size()) && t[static_cast<size_t>(i)].Slim;
    }
    auto apply = [&](engine::render3d::MeshRenderer* r, Layer layer) {
        if (!r) return;
        auto mesh = WithoutParts(PlayerLayerMesh(layer, slim), hiddenParts);
        r->SetMesh(mesh);
        // The collider gets the same mesh as the renderer, so rays pass through a hidden part and
        // can reach the skin behind it.
        if (auto* c = r->Owner().GetComponent<engine::render3d::MeshCollider>()) c->SetMesh(mesh);
    };
    apply(innerLayerRenderer, Layer::Inner);
    apply(outerLayerRenderer, Layer::Outer);
    // Button i stands for bit i and looks selected while its part is visible.
    for (size_t i = 0; i < partButtons.size(); ++i)
        if (auto* b = partButtons[i].Get(); b && selectLook) selectLook(*b, !(hiddenParts & (1u << i)));
}

}  // namespace app::SkinMaker
