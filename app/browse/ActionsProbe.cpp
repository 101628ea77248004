/*
 * Collects the navigation object's current state into one JSON object, only reading from it.
 * References that may be unset are checked before use, so the report can also be made while parts
 * of the screen are absent.
 */
#include "app/browse/ActionsProbe.h"

#include "app/browse/PanelsAndBtns.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

namespace app {

nlohmann::json ActionsProbe(const PanelsAndBtns& nav) {
    nlohmann::json labels = nlohmann::json::array();
    for (const auto& ref : nav.detailPages.btnsDownload) {
        const engine::ui::Button* button = ref.Get();
        std::vector<engine::ui::Text*> texts;
        if (button) texts = button->Owner().GetComponentsInChildren<engine::ui::Text>(true);
        // A missing button or one without a text adds null, so each label keeps the index of its
        // button in btnsDownload. Only the first text found is reported.
        labels.push_back(texts.empty() ? nlohmann::json() : nlohmann::json(texts.front()->GetText()));
    }
    const engine::GameObject* loading = nav.randomizerScreen.imageLoading.Get();
    const ModContentData* pick = nav.ModContentDataRandomizer;
    // The question is null while the popup is hidden, which keeps that apart from an empty
    // question. Likewise the pick is null without a chosen item or source path, and the texture
    // width is 0 without a texture.
    return {{"URLDownload", nav.URLDownload},
            {"LocalPathToMode", nav.LocalPathToMode},
            {"XBtnDownloadId", nav.XBtnDownloadId},
            {"IsExportToGallery", nav.IsExportToGallery},
            {"popupShown", nav.PopupShown()},
            {"question", nav.PopupShown() ? nlohmann::json(nav.PopupQuestion()) : nlohmann::json(nullptr)},
            {"overlayShown", nav.OverlayShown()},
            {"buttonLabels", labels},
            {"randomizer",
             {{"pick", pick && pick->UrlPathSource ? nlohmann::json(*pick->UrlPathSource) : nlohmann::json()},
              {"shown", nav.RandomizerShownPath()},
              {"modelShown", nav.RandomizerModelShown()},
              {"loadingShown", loading && loading->ActiveInHierarchy()},
              {"emptyShown", nav.randomizerScreen.randomizerEmpty && nav.randomizerScreen.randomizerEmpty->ActiveInHierarchy()},
              {"textureWidth", nav.RandomizerTexture() ? nav.RandomizerTexture()->Width() : 0}}}};
}

}  // namespace app
