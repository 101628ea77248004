#include "engine/ui/RawImage.h"

#include "engine/ui/DrawContext.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RawImage::Draw(DrawContext& ctx) const { ctx.TexturedRect(Rect().Rect(), _texture.Get(), _uv, DrawColor()); }

}  // namespace engine::ui
