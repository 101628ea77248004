#pragma once
// The card templates of the lists: factory functions that build a card under a parent
// (any parent; normally a scroll view's content) and return its ModAllData, with its
// scene references set. The first child "Content" is what shows while on screen.
//
//   Card                      Image (clear, takes taps), Button, LayoutElement, ModAllData
//   └── Content
//       ├── Background
//       ├── IconFrame         the icon fills it without distortion (or the skin's front view)
//       │   ├── Icon          RawImage  (skins: Head, Body, ArmRight, ArmLeft, LegRight, LegLeft)
//       │   └── IconImage     Image, transparent
//       ├── Loading           CanvasGroup; Spinner (LoadingAnimation)
//       ├── Name, Description Text (where the template has them)
//       ├── New               badge with a "New" label
//       └── Favorite          Toggle: Heart (off), HeartOn (the check mark)
namespace engine {
class GameObject;
}

namespace app {

class ModAllData;

namespace cards {

/// Mods, maps, texture packs and seeds: one row with icon, name, description, heart.
ModAllData& BuildModCard(engine::GameObject& parent);
/// Skins: a grid cell with the skin's pixel-sharp front view, name and heart.
ModAllData& BuildSkinCard(engine::GameObject& parent);
/// The detail page's strip of other skins: front view and name, no heart.
ModAllData& BuildRecommendationCard(engine::GameObject& parent);
/// Wallpapers: the picture at 9:16 with a heart.
ModAllData& BuildWallpaperCard(engine::GameObject& parent);

}  // namespace cards
}  // namespace app
