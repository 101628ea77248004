#pragma once
// SavedSkinsController: the saved-skins half of the skin maker. It keeps the list file
// and the skins' files (through YourSkinsStore), builds the list of cards, checks
// names, saves the edited skin with its icon, and runs the option panel's edit,
// install, rename and delete with their question dialogs. It reaches the editor only
// through SkinEditorHooks.
#include "app/yourskins/SkinEditorHooks.h"
#include "app/yourskins/YourSkinsStore.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class InputField;
class ScrollRect;
}  // namespace engine::ui

namespace app {

class EscapeKey;
class PanelsQuestionsWith2Btn;
class YourSkin;

class SavedSkinsController : public engine::Component {
public:
    static constexpr int DIALOG_RENAME = 0;
    static constexpr int DIALOG_DELETE = 1;
    static constexpr int DIALOG_SAVE_BEFORE_LEAVING = 2;
    /// The add button shows while the list holds this many skins or fewer.
    static constexpr size_t MAX_SKINS_WITH_ADD_BUTTON = 10;
    static constexpr float MESSAGE_SECONDS = 1.5f;
    static constexpr int GRID_COLUMNS = 3;

    // Scene references.
    std::function<YourSkin&(engine::GameObject& parent)> itemTemplate;
    engine::Ref<engine::GameObject> listParent;  // the grid: cards are placed by index
    engine::Ref<engine::ui::ScrollRect> listScroll;
    engine::Ref<engine::GameObject> savedList;  // the list screen as a whole
    engine::Ref<engine::ui::Button> addButton;
    /// Why a name is refused, each under its field: the editor's name field and the rename
    /// question's (a Text on the object or its child "Text").
    engine::Ref<engine::GameObject> nameNotValidMessage;
    engine::Ref<engine::GameObject> renameNotValidMessage;
    engine::Ref<engine::GameObject> optionPanel;
    engine::Ref<engine::ui::Button> optEditBtn, optInstallBtn, optRenameBtn, optDeleteBtn, optCloseBtn;
    engine::Ref<engine::ui::Button> optExportBtn;
    /// The pictures album an export goes to (the catalog skins' export uses the same).
    std::string exportAlbum = "Blockshelf Skins";
    std::array<engine::Ref<PanelsQuestionsWith2Btn>, 3> questionPanels;
    /// The save question's third answer: back to the edit, nothing dropped.
    engine::Ref<engine::ui::Button> saveDialogStayBtn;
    /// Takes the keyboard while the save question shows: Escape answers "Stay".
    engine::Ref<EscapeKey> saveDialogEscape;
    SkinEditorHooks hooks;
    /// Local.Path; empty: the running engine's data folder.
    std::filesystem::path localRoot;

    /// Set by a panel over the model; painting is off while it holds.
    bool isPaintingBlocked = false;
    bool canSaveCorrectName = false;
    std::string newNameYourSkin;

    void LoadListFromJson();
    void SaveListFromJson();
    /// Starts the list rebuild (one card per frame).
    void InitListFromJson();
    void RenameOrNot(const std::string& newName);
    void SaveCurrentSkin();
    /// Opens the saved skin `name` in the editor (a missing PNG starts a new skin).
    void OpenForEdit(const std::string& name);
    /// The add button: a new skin from the chosen template's own texture.
    void StartNewSkin();
    /// A skin from elsewhere in the app (the randomizer, a skin page) as a new, unnamed
    /// skin. Takes the texture: it is destroyed once the editor has its copy.
    void StartEditFromRandomizer(engine::Ref<engine::Texture> texture);
    /// The editor's cancel button: rebuild the list, then close or ask to save first.
    void LeaveEditor(bool nothingUnsaved);
    /// Before the skin maker is left another way (the menu, quitting): true when nothing
    /// unsaved is open. Otherwise the save question shows and false is returned; Save
    /// (once it lands) and Discard then run `proceed`, Stay drops it.
    bool AskBeforeLeaving(std::function<void()> proceed);
    /// The save question's answer "Stay" (also Escape): the edit goes on.
    void OnDialogStay();
    void OpenOptionPanel(const std::string& name);
    /// Opening the skin maker: the saved list shows, any edit left open is closed.
    void ShowSavedList();
    void OnOptEdit();
    void OnOptInstall();
    /// The chosen skin's PNG into the pictures album, beside (never over) what is there.
    void OnOptExport();
    void OnOptRename();
    void OnOptDelete();
    void OnDialogCancel(int dialog);
    void OnDialogYes(int dialog);

    /// False until the component is created (the skin maker was never shown).
    bool HasStore() const { return static_cast<bool>(_store); }
    const YourSkinsStore& Store() const;
    std::vector<YourSkin*> Items() const;
    /// The dialog shown (-1 none), the edit target's stored name ("" for a new skin).
    int ShownDialog() const;
    const std::string& EditTargetName() const { return _targetName; }
    bool MessageShown() const;
    /// The reason the shown message gives ("" while none shows).
    std::string NameProblem() const { return MessageShown() ? _nameProblem : std::string(); }
    bool Rebuilding() const { return static_cast<bool>(_rebuild); }
    /// The pack path of the last install ("" before any).
    const std::string& LastPackPath() const { return _lastPack; }

    std::string TypeName() const override { return "SavedSkinsController"; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    engine::Routine InitListFromJsonRoutine();
    void ClearMainList();
    void PlaceCard(engine::GameObject& card, size_t index) const;
    std::optional<size_t> TargetIndex() const;
    void ShowMessage(const std::string& reason);
    void HideMessage();
    void ShowDialog(int dialog, bool shown);
    engine::ui::InputField* RenameField() const;
    // The one way into the editor: false (and a message) when the skin cannot be edited.
    bool OpenEditor(engine::Ref<engine::Texture> texture, bool isNew);
    void CloseEditor();
    void BeginFreshRecord();
    void AskToSave(std::function<void()> proceed);
    void HideSaveQuestion();
    void Save(std::function<void()> afterSave);
    void FinishSave(engine::Ref<engine::Texture> icon);
    // Tells the user on screen (a toast), as well as in the log.
    void Tell(const std::string& text) const;

    std::unique_ptr<YourSkinsStore> _store;
    std::vector<engine::Ref<YourSkin>> _currentListYourSkin;
    std::string _targetName;  // "" while the target is a new skin
    engine::TweenHandle _messageTimer;
    std::string _nameProblem;
    std::string _typedName;  // the last name checked: the one the field holds
    bool _messageShown = false;
    engine::RoutineHandle _rebuild;
    std::function<void()> _afterQuestion;  // what the question interrupted (leaving, quitting)
    std::function<void()> _afterSave;      // runs once the save under way has landed
    bool _rebuildWanted = false;
    bool _wired = false;
    std::string _lastPack;
};

}  // namespace app
