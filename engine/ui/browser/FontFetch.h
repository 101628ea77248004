#pragma once
// The page's fonts for other scripts come when first needed: the list of them and the
// code points each covers is in the page's data file (fonts/fallback.txt), the files
// beside the page under fonts/. A face asked for is fetched, written to the page's file
// system and handed to the font chain; until then the queue counts it as work.
namespace engine {
class MainThreadQueue;
}

namespace engine::ui {

void InstallFontFetch(MainThreadQueue& queue);

}  // namespace engine::ui
