/*
 * Assembles the preview's object tree and wires its components together, and translates screen
 * points into skin pixels. The view object carries the image, model view, rotator, icon capture
 * and preview, and is also the parent of the cameras and the models. The picker sits beside it
 * under the root and drives ModelPreview through its index event. The templates have to be added
 * before the picker is built, because its titles are copied from them once.
 */
#include "app/skinmodel/SkinModelPreview.h"

#include "app/look/Theme.h"
#include "app/skinmodel/DefaultSkins.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"

namespace app::SkinMaker {

namespace th = app::theme;
using engine::GameObject;
using engine::render3d::Camera;

namespace {

// Both cameras come from here with the same position and field of view, so the icon is framed like
// the view.
Camera& MakeCamera(GameObject& parent, const char* name) {
    GameObject& o = parent.CreateChild(name);
    o.SetLocalPosition({0, 0, -PREVIEW_CAMERA_DISTANCE});
    auto& cam = o.AddComponent<Camera>();
    cam.SetFieldOfView(PREVIEW_FIELD_OF_VIEW);
    cam.SetClearColor(th::color::CLEAR);
    return cam;
}

}  // namespace

std::optional<SkinPick> PickSkin(const engine::render3d::ModelView& view, engine::Vec2 screen, int width, int height) {
    auto hit = view.Raycast(screen);
    if (!hit) return std::nullopt;
    SkinPick pick;
    // The tag carries layer, part and face; a tag outside the model's range is treated as a miss.
    if (!DecodeFaceTag(hit->Tag, pick.Place)) return std::nullopt;
    pick.Hit = *hit;
    // The cast drops the fraction: u 0.13 on a skin 64 wide is 8.32, so pixel 8.
    pick.PixelX = static_cast<int>(hit->TextureCoord.x * width);
    pick.PixelY = static_cast<int>(hit->TextureCoord.y * height);
    return pick;
}

SkinModelPreviewParts BuildSkinModelPreview(GameObject& parent, const SkinModelPreviewOptions& options) {
    using namespace engine::ui;
    SkinModelPreviewParts parts;
    GameObject& root = CreateStretched(parent, "SkinModelPreview");
    parts.root = root.Self();

    GameObject& view = CreateStretched(root, "ModelView");
    // Keeps the bottom strip free for the picker, plus a small gap.
    view.GetComponent<RectTransform>()->SetOffsetMin({0, MODEL_PICKER_HEIGHT + th::space::S});
    auto& image = view.AddComponent<RawImage>();
    image.SetColor(engine::Color::White());
    parts.view = view.Self();

    Camera& camera = MakeCamera(view, "ModelCamera");
    Camera& iconCamera = MakeCamera(view, "IconCamera");
    camera.SetRoot(view.Self());
    iconCamera.SetRoot(view.Self());
    parts.camera = &camera;
    parts.iconCamera = &iconCamera;

    auto& modelView = view.AddComponent<engine::render3d::ModelView>();
    modelView.SetCamera(&camera);
    parts.modelView = &modelView;

    auto& rolling = view.AddComponent<RollingModel>();
    rolling.mouseSensitivity = options.mouseSensitivity;
    parts.rollingModel = &rolling;

    auto& icon = view.AddComponent<IconCameraScreen>();
    icon.iconCamera = &iconCamera;
    iconCamera.Owner().SetActive(false);
    parts.iconCameraScreen = &icon;

    auto& preview = view.AddComponent<ModelPreview>();
    // The parent and the rotator are set before the first ShowModel below, which creates its model
    // there.
    preview.modelParent = view.Self();
    preview.rollingModel = &rolling;
    parts.preview = &preview;
    if (options.defaultTemplates) {
        preview.AddTemplate({"Classic", false, GenerateDefaultSkin(DefaultSkin::Explorer)});
        preview.AddTemplate({"Slim", true, GenerateDefaultSkin(DefaultSkin::Gardener)});
    }

    std::vector<std::string> titles;
    // Titles follow the template order, so a picker index is also a template index.
    for (const auto& t : preview.Templates()) titles.push_back(t.Name);
    TitleAutoSwipePickModels& picker = BuildModelPicker(root, std::move(titles));
    auto* prt = picker.Owner().GetComponent<RectTransform>();
    // Anchored to the bottom edge over the full width: a size delta of 0 in x means as wide as the
    // root, and y is the fixed strip height.
    prt->SetAnchors({0, 0}, {1, 0});
    prt->SetPivot({0.5f, 0});
    prt->SetAnchoredPosition({0, 0});
    prt->SetSizeDelta({0, MODEL_PICKER_HEIGHT});
    parts.picker = &picker;
    if (options.followPicker) {
        engine::Ref<ModelPreview> ref = &preview;
        // The connection lives as long as the picker's event does; the handle guards
        // against a preview destroyed first.
        picker.OnIndexChanged.Subscribe([ref](int index) {
            if (ModelPreview* p = ref.Get()) p->ShowModel(index);
        }).Release();
    }
    // The picker already stands at index 0 and raised no event for it, so the first model is shown
    // directly. Without templates the view stays empty.
    if (!preview.Templates().empty()) preview.ShowModel(0);
    return parts;
}

}  // namespace app::SkinMaker
