#pragma once
// DetailedImage: one page of the detail page's carousel. It shows picture `index` of an
// item: from the texture cache, from the local copy, or after asking for the download;
// until then (and for good when the picture is broken or never arrives) it shows its
// loading bar. The loading is polled once per frame by the page itself, so a page that
// is destroyed simply stops.
#include "app/textures/TextureCache.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Texture.h"

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class RawImage;
}

namespace app {

class ModContentData;

class DetailedImage : public engine::Component {
public:
    enum class LoadState { Idle, WaitingForFile, Loading, Shown, Failed };

    // Scene references.
    engine::Ref<engine::GameObject> imageObject;
    engine::Ref<engine::GameObject> loadingBarObject;  // may be absent
    engine::Ref<engine::ui::RawImage> rawImage;         // found on imageObject when unset

    /// Entry `index` of UrlPathIconMultiple when the array has it, else UrlPathIcon.
    static std::string DetermineImagePath(const ModContentData& contentData, int index);

    void SetImage(ModContentData& contentData, int index);
    void SetImage(engine::Ref<engine::Texture> texture);
    void ChangeImageVisibility(bool newState);

    const std::string& Path() const { return _path; }
    LoadState State() const { return _state; }
    /// "shown", "loading" (waiting for the file or decoding it) or "failed".
    std::string StateName() const;

    std::string TypeName() const override { return "DetailedImage"; }

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void DownloadAndSetImage(ModContentData& contentData, int index);
    void StartLoad();
    void FinishLoad();
    void Fail(const std::string& why);

    std::string _path;
    bool _wallpaper = false;
    LoadState _state = LoadState::Idle;
    engine::Task<engine::Ref<engine::Texture>> _load;
    TextureUse _use;
};

}  // namespace app
