#pragma once
// Where a vertical scroll list shows: the first item at the viewport's top and how far
// its top lies above it. A list rebuilt from fresh data puts the same item back at the
// same height, so the user keeps their place while the items around it change.
#include <cstddef>

#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

struct ScrollPlace {
    static constexpr size_t NONE = static_cast<size_t>(-1);
    /// Index among the content's children of the first live one that reaches below the
    /// viewport's top; NONE when no child shows.
    size_t Child = NONE;
    /// How far that child's top lies above the viewport's top, in the viewport's units.
    float TopAboveView = 0;
    /// The content's anchored position when the place was taken.
    Vec2 ContentPosition;

    /// The place of `content` (a child of `viewport`) as laid out now.
    static ScrollPlace Of(const RectTransform& content, const RectTransform& viewport);
    /// Moves `content` so that `child` (laid out already) sits where the captured child
    /// sat; without a child the content goes back to its captured position. Either way
    /// the content stays within its scroll range, so nothing springs back afterwards.
    void Restore(RectTransform& content, const RectTransform& viewport, const RectTransform* child) const;
};

}  // namespace engine::ui
