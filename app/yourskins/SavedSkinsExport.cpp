// The export of a saved skin to the user's pictures.
#include "app/yourskins/SavedSkinsController.h"
#include "app/yourskins/YourSkinsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/platform/Gallery.h"
#include "engine/platform/Platform.h"

namespace app {

void SavedSkinsController::OnOptExport() {
    const auto index = TargetIndex();
    if (!index) throw std::runtime_error("no saved skin chosen to export");
    const DataYourSkins record = Store().List()[*index];
    if (optionPanel) optionPanel->SetActive(false);
    // A name the file system cannot take becomes a plain one; the gallery numbers repeats.
    std::string name = record.name + ".png";
    if (!engine::Gallery::NameProblem(name).empty()) name = "Skin.png";
    try {
        engine::Gallery& gallery = engine::Platform::Current().PhotoGallery();
        const auto written = gallery.SaveImage(exportAlbum, name, engine::Files::ReadAllBytes(record.localPathSource));
        engine::Log::Info("Saved skin {} exported to {}", record.name, written.string());
        Tell("Saved to " + written.parent_path().string());
    } catch (const std::exception& e) {
        engine::Log::Error("Saved skin {} not exported: {}", record.name, e.what());
        Tell("The skin could not be saved to your pictures");
    }
}

}  // namespace app
