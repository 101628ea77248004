#pragma once
// The detail pages: panel 1 (mods, maps, texture packs, seeds, wallpapers) and panel 2
// (skins). Each page's content keeps an empty "ActionBar" for the item's buttons; panel 1
// keeps an empty "ImageArea" at its top for the item's pictures.
namespace engine {
class GameObject;
}
namespace engine::ui {
class RawImage;
class RectTransform;
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine::ui

namespace app {
class SceneController;
}

namespace app::scene {

struct DetailPages {
    // Panel 1.
    engine::GameObject* ImageArea = nullptr;
    engine::ui::Text* Title = nullptr;
    engine::ui::ScrollRect* DescriptionScroll = nullptr;
    engine::ui::Text* Description = nullptr;
    engine::ui::Toggle* Favorite = nullptr;  // inside its holder "FavoriteHolder"
    engine::GameObject* ActionBar = nullptr;
    // Panel 2.
    engine::ui::RawImage* SkinPreview = nullptr;
    engine::ui::Text* SkinTitle = nullptr;
    engine::ui::Toggle* SkinFavorite = nullptr;
    engine::ui::ScrollRect* Recommendations = nullptr;
    engine::GameObject* SkinActionBar = nullptr;
};

/// Where the title row starts: the carousel's lower edge, 980 units above the bottom of
/// the content, which is 1750 units tall while the detail page matches the screen height.
constexpr float IMAGE_AREA_HEIGHT = 1750 - 980;
constexpr float ACTION_BAR_HEIGHT = 180;

/// Fills the two panels' "Content" objects.
DetailPages BuildDetailPages(engine::GameObject& modContent, engine::GameObject& skinContent);
/// Hands the pages' parts to the scene controller.
void WireDetailPages(SceneController& controller, const DetailPages& pages);

}  // namespace app::scene
