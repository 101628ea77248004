#pragma once
// Where a card asks for an icon it has no local copy of. Cards sit below the browsing
// controller and do not include it; the controller names its downloader here instead.
namespace app {

class Downloader;

struct CardIconSource {
    using DownloaderOf = Downloader* (*)();
    /// Set by the browsing controller; null until one exists (then no icon is fetched).
    static inline DownloaderOf current = nullptr;

    static Downloader* CurrentDownloader() { return current ? current() : nullptr; }
};

}  // namespace app
