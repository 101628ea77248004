/*
 * Sets up a scene that holds nothing but a canvas, a full-size panel and the skin model preview
 * built inside that panel.
 */
#include "app/scene/ModelScene.h"

#include "app/look/Theme.h"
#include "app/skinmodel/SkinModelPreview.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/SceneRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"

namespace app {

void BuildModelScene(engine::SceneContext& context) {
    engine::GameObject& canvas = engine::ui::CreateCanvas(context.runtime.GetScene().Root(), "Canvas", 0.2f);
    engine::GameObject& panel = engine::ui::CreateStretched(canvas, "Preview");
    // Gives the preview a plain backdrop in the theme's colour.
    panel.AddComponent<engine::ui::Image>().SetColor(theme::color::BACKGROUND);
    SkinMaker::BuildSkinModelPreview(panel);
}

}  // namespace app
