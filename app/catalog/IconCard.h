#pragma once
// What the icon refresh needs from a card on screen: the item it shows and a way to
// show its icon once the cache holds it. The content card implements it.
namespace app {

class ModContentData;

class IconCard {
public:
    virtual ~IconCard() = default;
    virtual ModContentData* IconItem() const = 0;
    virtual void TrySetImage() = 0;
};

}  // namespace app
