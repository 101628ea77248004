/*
 * Builds the download failure messages around the item's name.
 */
#include "app/browse/ActionToasts.h"

namespace app {
namespace {
// Quotes the name, or falls back to a general phrase so that a message never shows empty quotes.
std::string Named(const std::string& itemName) { return itemName.empty() ? "this item" : "\"" + itemName + "\""; }
}  // namespace

std::string ActionToasts::DownloadFailed(const std::string& itemName) {
    return "Could not download " + Named(itemName) + ". Check your connection and free storage space, then press Download again.";
}

std::string ActionToasts::DownloadDamaged(const std::string& itemName) {
    return "The download of " + Named(itemName) + " was damaged. Press Download to try again.";
}

}  // namespace app
