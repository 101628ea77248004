/*
 * Adds a button to the player lookup that opens the skin it found in the skin maker. A small
 * component checks in each frame whether the button may be shown, and the button's listener copies
 * the skin's pixels and opens them as a new, unsaved skin. The saved skins controller is asked
 * first.
 */
#include "app/scene/EditFoundSkins.h"

#include "app/browse/PanelsAndBtns.h"
#include "app/look/RectLayout.h"
#include "app/look/Theme.h"
#include "app/look/ThemeWidgets.h"
#include "app/names/NameSearchScreen.h"
#include "app/scene/SkinImportWay.h"
#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "app/yourskins/SavedSkinsController.h"
#include "app/yourskins/SkinSize.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Button.h"

namespace app::scene {

namespace {

// Shows the button only while the lookup shows the player's own skin and the editor can
// take it (never the default skin worn under a cape, never a player cleared away).
class FoundSkinButton : public engine::Component {
public:
    engine::Ref<NameSearchScreen> search;
    engine::Ref<engine::GameObject> button;
    std::string TypeName() const override { return "FoundSkinButton"; }

protected:
    void OnFrame() override {
        // A missing screen, a skin that is not the player's own and an empty texture all end as
        // null here, which hides the button.
        engine::Texture* skin = search && search->PlayersSkinShown() ? search->SkinTexture().Get() : nullptr;
        const bool shown = skin && SkinSize::IsSkinSize(skin->Width(), skin->Height());
        // SetActive is called only when the state changes, not in each frame.
        if (button && button->ActiveSelf() != shown) button->SetActive(shown);
    }
};

}  // namespace

void WireEditFoundSkins(engine::GameObject& root, SkinMaker::PanelSkinMakerController& editorRef, SavedSkinsController& savedRef,
                        PanelsAndBtns& navigationRef) {
    // Only the first lookup screen found is used. Without one, or without its "Models" object, no
    // button is added.
    auto searches = root.GetComponentsInChildren<NameSearchScreen>(true);
    if (searches.empty()) return;
    NameSearchScreen& search = *searches.front();
    engine::GameObject* models = search.Owner().FindChild("Models");
    if (!models) return;
    engine::ui::Button& edit = theme::MakeSecondaryButton(*models, "BtnEditSkin", "Edit in the skin maker", {520, theme::space::BUTTON_HEIGHT});
    PlaceAt(edit.Owner(), {0.5f, 0}, {0.5f, 0}, {0, theme::space::S});
    // The watcher sits on "Models" and not on the button, so hiding the button does not switch off
    // the component that has to show it again.
    auto& watcher = models->AddComponent<FoundSkinButton>();
    watcher.search = &search;
    watcher.button = edit.Owner().Self();
    // Hidden from the start, until the watcher's first frame decides.
    edit.Owner().SetActive(false);

    engine::Ref<NameSearchScreen> searchRef(&search);
    engine::Ref<SkinMaker::PanelSkinMakerController> editor(&editorRef);
    engine::Ref<SavedSkinsController> saved(&savedRef);
    engine::Ref<PanelsAndBtns> navigation(&navigationRef);
    edit.AddListener([searchRef, editor, saved, navigation] {
        if (!searchRef || !editor || !saved || !navigation) return;
        // The texture is fetched at the tap, so the listener works on the skin shown now and not
        // on the one present at wiring.
        engine::Texture* skin = searchRef->SkinTexture().Get();
        if (!skin) return;
        // A copy: the lookup keeps its own picture; the saved half destroys this one.
        auto open = [editor, saved, navigation, pixels = skin->GetPixels32(), w = skin->Width(), h = skin->Height()] {
            // The references are tested again because this may run later than the tap, once a
            // question has been answered.
            if (editor && saved && navigation) OpenAsNewUnsavedSkin(pixels, w, h, *editor, *saved, *navigation);
        };
        // True means nothing stands in the way and the skin opens at once. Otherwise nothing is
        // opened here, and the controller has been handed `open` together with its pixel copy.
        if (saved->AskBeforeLeaving(open)) open();
    });
}

}  // namespace app::scene
