/*
 * Owns the single back end, built by the first Current() or put in place by Configure. Both
 * Configure and Reset destroy the previous object, so a reference obtained from Current() must not
 * be kept across them.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {
std::unique_ptr<Platform> g_platform;
}

Platform& Platform::Current() {
    if (!g_platform) {
        if (Runtime* runtime = Runtime::TryCurrent()) {
            const auto& config = runtime->Config();
            std::filesystem::path pictures = config.GetString(Gallery::FOLDER_KEY, "");
            if (pictures.empty()) pictures = Gallery::UserPicturesFolder();
            // The key's presence decides whether a headless run launches, not its value:
            // "game.opener" set to "xdg-open" starts it, while the same name as the fallback is
            // only recorded.
            g_platform = std::make_unique<Platform>(config.GetString(OPENER_KEY, GameHandOver::DEFAULT_OPENER),
                                                    runtime->IsHeadless(), pictures, config.Has(OPENER_KEY));
        }
        else
            g_platform = std::make_unique<Platform>(GameHandOver::DEFAULT_OPENER, true);
    }
    return *g_platform;
}

Platform& Platform::Configure(std::string opener, bool headless, double exitTimeoutSeconds) {
    g_platform = std::make_unique<Platform>(std::move(opener), headless, Gallery::UserPicturesFolder(), false,
                                            exitTimeoutSeconds);
    return *g_platform;
}

void Platform::Reset() { g_platform.reset(); }

}  // namespace engine
