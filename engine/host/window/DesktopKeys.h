#pragma once
// The keys every desktop window answers whatever screen shows: Ctrl+Q and Ctrl+W quit
// (the app may ask about unsaved work first, as for the close button) and F11 toggles
// full screen. They come after the app's own use of a key.
#include "engine/core/Event.h"

namespace engine::ui {
class UiSystem;
}

namespace engine {

/// Keeps the keys while the connection lives.
[[nodiscard]] Connection InstallDesktopKeys(ui::UiSystem& ui);

}  // namespace engine
