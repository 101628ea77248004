#pragma once
// For lists that make their rows as they are scrolled: whether the rows made so far run
// out within a view's height below the view, so the next ones are due.
namespace engine::ui {

class RectTransform;

/// True when less than the view's height of `content` is left below the view (its
/// parent's rect), or when it has no parent rect to measure against.
bool RowsRunOutSoon(const RectTransform& content);

}  // namespace engine::ui
