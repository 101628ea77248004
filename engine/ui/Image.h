#pragma once
// Image: a sprite tinted by the colour, whole or filled to a fraction; without a
// sprite (or with a destroyed texture) a plain rect of the colour.
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic, public ILayoutSource {
public:
    const SpriteRef& GetSprite() const { return _sprite; }
    /// The sprite's size is the image's preferred size: its group measures it again.
    void SetSprite(SpriteRef sprite);
    ImageType Type() const { return _type; }
    void SetType(ImageType t) { _type = t; }
    FillMethod Method() const { return _method; }
    void SetFillMethod(FillMethod m) { _method = m; }
    /// Horizontal: from the left; vertical: from the bottom; radial: clockwise from the top.
    float FillAmount() const { return _fill; }
    void SetFillAmount(float f) { _fill = Clamp01(f); }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }
    /// Sizes the rect to the sprite's pixels.
    void SetNativeSize();

    void Draw(DrawContext& ctx) const override;
    float MinSize(int) const override { return 0; }
    float PreferredSize(int axis) const override;
    float FlexibleSize(int) const override { return -1; }

    std::string TypeName() const override { return "Image"; }

private:
    SpriteRef _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _method = FillMethod::Horizontal;
    float _fill = 1;
    bool _preserveAspect = false;
};

}  // namespace engine::ui
