/*
 * Runs the saved-skins screen, switching between a list of cards and an editor reached through
 * hooks. The store holds the records; a rebuild destroys the cards and makes them again from a
 * copy of its list, one a frame. _targetName ties the steps together: opening a skin or its
 * options sets it, TargetIndex turns it into a position, and empty means a new record. A save
 * checks the name, captures the icon, writes through the store and closes the editor. With unsaved
 * paint, leaving asks first and keeps what should follow in _afterQuestion.
 */
#include "app/yourskins/SavedSkinsController.h"

#include "app/look/PopupRewardedToInstall.h"
#include "app/look/Theme.h"
#include "app/packs/AndroidBridge.h"
#include "app/packs/FileZipCreator.h"
#include "app/yourskins/EscapeKey.h"
#include "app/yourskins/SkinIcons.h"
#include "app/yourskins/SkinSize.h"
#include "app/yourskins/YourSkin.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// Destroys a texture when the scope ends, whichever way it ends.
struct TextureGuard {
    // May be null, as in FinishSave when no icon was captured, so Destroy is reached with a null
    // handle too.
    engine::Ref<engine::Texture> texture;
    ~TextureGuard() { engine::Texture::Destroy(texture); }
};

// A part that was never set or is already destroyed is skipped, so callers need no test of their
// own.
void SetShown(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

void SavedSkinsController::OnCreated() {
    // A root set before creation is kept; the data folder is only the default.
    if (localRoot.empty()) localRoot = engine::Runtime::Current().DataFolder();
    _store = std::make_unique<YourSkinsStore>(localRoot);
    _currentListYourSkin.clear();
}

void SavedSkinsController::OnStart() {
    // Guards against a second wiring: with two listeners on a button, one tap would run its action
    // twice.
    if (!_wired) {
        _wired = true;
        engine::Ref<SavedSkinsController> self(this);
        // Makes a listener from a member function. It holds a Ref, not a bare this, so a tap after
        // the controller is destroyed does nothing.
        auto on = [self](void (SavedSkinsController::*fn)()) {
            return [self, fn] {
                if (self) (self.Get()->*fn)();
            };
        };
        if (addButton) addButton->AddListener(on(&SavedSkinsController::StartNewSkin));
        if (optEditBtn) optEditBtn->AddListener(on(&SavedSkinsController::OnOptEdit));
        if (optInstallBtn) optInstallBtn->AddListener(on(&SavedSkinsController::OnOptInstall));
        if (optRenameBtn) optRenameBtn->AddListener(on(&SavedSkinsController::OnOptRename));
        if (optExportBtn) optExportBtn->AddListener(on(&SavedSkinsController::OnOptExport));
        if (optDeleteBtn) optDeleteBtn->AddListener(on(&SavedSkinsController::OnOptDelete));
        if (optCloseBtn) optCloseBtn->AddListener([self] {
            if (self) SetShown(self->optionPanel, false);
        });
        // The index is captured as the dialog's number, which lets two handlers serve all three
        // questions.
        for (int i = 0; i < 3; ++i) {
            PanelsQuestionsWith2Btn* q = questionPanels[i].Get();
            if (!q) continue;
            if (q->cancelBtnAnswer) q->cancelBtnAnswer->AddListener([self, i] {
                if (self) self->OnDialogCancel(i);
            });
            if (q->assignBtnAnswer) q->assignBtnAnswer->AddListener([self, i] {
                if (self) self->OnDialogYes(i);
            });
        }
        if (saveDialogStayBtn) saveDialogStayBtn->AddListener(on(&SavedSkinsController::OnDialogStay));
        if (saveDialogEscape) saveDialogEscape->OnEscape = [self] {
            // Escape counts only while the save question is showing; otherwise it would drop a
            // pending continuation and unblock painting for no reason.
            if (self && self->ShownDialog() == DIALOG_SAVE_BEFORE_LEAVING) self->OnDialogStay();
        };
        // Every change of the rename input runs the name check.
        if (engine::ui::InputField* field = RenameField())
            field->OnValueChanged.push_back([self](const std::string& text) {
                if (self) self->RenameOrNot(text);
            });
    }
    for (int i = 0; i < 3; ++i) ShowDialog(i, false);
    SetShown(optionPanel, false);
    HideMessage();
    // Has to come before the rebuild, which copies the records the store holds at that time.
    LoadListFromJson();
    InitListFromJson();
}

void SavedSkinsController::OnEnabled() {
    // A rebuild asked for while the screen was hidden runs once it shows.
    if (_rebuildWanted && HasStarted()) InitListFromJson();
}

// The card icons are loaded by this class outside TextureCache, so nothing else destroys them. The
// timer is stopped so that no hide call is left waiting.
void SavedSkinsController::OnDestroyed() {
    _messageTimer.Kill();
    for (auto& item : _currentListYourSkin)
        if (item) engine::Texture::Destroy(item->Icon());
}

const YourSkinsStore& SavedSkinsController::Store() const {
    if (!_store) throw std::logic_error("the saved skins are not loaded yet");
    return *_store;
}

void SavedSkinsController::Tell(const std::string& text) const { AndroidBridge::InsBridge().ShowToastShort(text); }

void SavedSkinsController::LoadListFromJson() { _store->LoadListFromJson(); }

void SavedSkinsController::SaveListFromJson() { _store->SaveListFromJson(); }

void SavedSkinsController::InitListFromJson() {
    // Several requests made while the screen is not live collapse into one flag and cost a single
    // rebuild later.
    if (!IsLive()) {
        _rebuildWanted = true;
        return;
    }
    _rebuildWanted = false;
    // A rebuild still under way is stopped first; otherwise two routines would add cards to the
    // same list and a skin could appear twice.
    if (_rebuild) StopRoutine(_rebuild);
    _rebuild = StartRoutine(InitListFromJsonRoutine());
}

void SavedSkinsController::ClearMainList() {
    // The list scrolls back to its start.
    if (!_currentListYourSkin.empty() && listScroll) listScroll->SetNormalizedPosition({0, 1});
    for (auto& item : _currentListYourSkin) {
        if (!item) continue;
        // The icon goes before its card, because the item can no longer be asked for it once its
        // object is destroyed.
        engine::Texture::Destroy(item->Icon());
        item->Owner().DestroyImmediate();
    }
    _currentListYourSkin.clear();
}

void SavedSkinsController::PlaceCard(engine::GameObject& card, size_t index) const {
    auto* rect = card.GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    namespace c = theme::card;
    namespace s = theme::space;
    // Cards fill row by row. With two columns, for example, index 5 would give column 1 and row 2,
    // counted from zero.
    const float column = static_cast<float>(index % GRID_COLUMNS), row = static_cast<float>(index / GRID_COLUMNS);
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({c::SKIN_WIDTH, c::SKIN_HEIGHT});
    // Centre of the first column, chosen so that the columns lie evenly around the middle. With
    // two columns they would stand half a step (card width plus M) left and right of it.
    const float left = -(GRID_COLUMNS - 1) * (c::SKIN_WIDTH + s::M) / 2;
    rect->SetAnchoredPosition({left + column * (c::SKIN_WIDTH + s::M), -s::M - row * (c::SKIN_HEIGHT + s::M)});
    if (auto* grid = listParent ? listParent->GetComponent<engine::ui::LayoutElement>() : nullptr) {
        // The grid is sized to end with this card's row, so it grows only because cards are placed
        // in rising order. Placing a lower index last would shrink it again.
        const float rows = static_cast<float>(index / GRID_COLUMNS + 1);
        grid->PreferredWidth = GRID_COLUMNS * (c::SKIN_WIDTH + s::M) + s::M;
        grid->PreferredHeight = s::M + rows * (c::SKIN_HEIGHT + s::M);
        grid->SetDirty();
    }
}

engine::Routine SavedSkinsController::InitListFromJsonRoutine() {
    ClearMainList();
    // The button is still there at exactly MAX_SKINS_WITH_ADD_BUTTON records and goes away with
    // one more.
    if (addButton) addButton->Owner().SetActive(_store->List().size() <= MAX_SKINS_WITH_ADD_BUTTON);
    // Copied: the list may change (a save, a delete) while cards are still being made.
    const std::vector<DataYourSkins> records = _store->List();
    for (size_t i = 0; i < records.size(); ++i) {
        co_await engine::WaitFrame{};
        // Tested after each wait, since the parent can be destroyed between two frames.
        if (!listParent || !itemTemplate) break;
        YourSkin& item = itemTemplate(*listParent);
        // Stays null when loading throws. The card is made all the same, so a skin with a damaged
        // icon can still be opened, renamed or deleted.
        engine::Ref<engine::Texture> icon;
        try {
            icon = SkinIcons::LoadSkinTexture(records[i].urlPathIcon);
        } catch (const std::exception& e) {
            engine::Log::Warning("Saved skin {}: icon not shown ({})", records[i].name, e.what());
        }
        item.Init(records[i], icon, *this);
        PlaceCard(item.Owner(), i);
        _currentListYourSkin.emplace_back(&item);
        // The listener keeps the name, not the index: positions shift when the list changes, and
        // OpenForEdit looks the name up again.
        if (item.mainButton)
            item.mainButton->AddListener([self = engine::Ref<SavedSkinsController>(this), name = records[i].name] {
                if (self) self->OpenForEdit(name);
            });
    }
    // The routine has finished, so the next rebuild finds nothing to stop.
    _rebuild = {};
}

// No value covers two cases: no target at all, and a target the store no longer lists. The
// position is looked up at each call because saves and deletes can move it.
std::optional<size_t> SavedSkinsController::TargetIndex() const {
    if (_targetName.empty()) return std::nullopt;
    return _store->IndexOf(_targetName);
}

// Null when the question is not built, has no input or holds some other component, so callers test
// the result.
engine::ui::InputField* SavedSkinsController::RenameField() const {
    PanelsQuestionsWith2Btn* q = questionPanels[DIALOG_RENAME].Get();
    return q && q->inputFieldAnswer ? dynamic_cast<engine::ui::InputField*>(q->inputFieldAnswer.Get()) : nullptr;
}

namespace {
// The label may be on the message object itself or on a child named "Text"; the object's own label
// is preferred.
void SetReason(engine::GameObject* message, const std::string& reason) {
    if (!message) return;
    auto* text = message->GetComponent<engine::ui::Text>();
    if (!text)
        if (engine::GameObject* child = message->FindChild("Text")) text = child->GetComponent<engine::ui::Text>();
    if (text) text->SetText(reason);
}
}  // namespace

void SavedSkinsController::ShowMessage(const std::string& reason) {
    // Only our own timer stops: other screens' animations are not ours to end.
    _messageTimer.Kill();
    _nameProblem = reason.empty() ? "This name cannot be used" : reason;
    _messageShown = true;
    // Under the field the user is typing in: the rename question's while it shows.
    const bool renaming = ShownDialog() == DIALOG_RENAME;
    // Both labels receive the text, but just one of them is shown.
    SetReason(nameNotValidMessage.Get(), _nameProblem);
    SetReason(renameNotValidMessage.Get(), _nameProblem);
    SetShown(nameNotValidMessage, !renaming);
    SetShown(renameNotValidMessage, renaming);
    engine::Ref<SavedSkinsController> self(this);
    // Each message gets its full MESSAGE_SECONDS. Had the earlier timer been left running, it
    // would hide the new message too soon.
    _messageTimer = GetScene().Tweens().DelayedCall(MESSAGE_SECONDS, [self] {
        if (self) self->HideMessage();
    });
}

void SavedSkinsController::HideMessage() {
    _messageTimer.Kill();
    _messageShown = false;
    SetShown(nameNotValidMessage, false);
    SetShown(renameNotValidMessage, false);
}

bool SavedSkinsController::MessageShown() const { return _messageShown; }

void SavedSkinsController::RenameOrNot(const std::string& newName) {
    // Kept even when the name is refused, so Save can explain the text the user sees. After a
    // valid "Cat" and a refused "Dog", _typedName is "Dog", newNameYourSkin is still "Cat" and
    // canSaveCorrectName is false.
    _typedName = newName;
    const std::string problem = _store->NameProblem(TargetIndex(), newName);
    const bool valid = problem.empty();
    // Clears the previous verdict first, so a name that has become valid leaves no old reason on
    // screen.
    HideMessage();
    canSaveCorrectName = valid;
    PanelsQuestionsWith2Btn* rename = questionPanels[DIALOG_RENAME].Get();
    if (rename && rename->assignBtnAnswer) rename->assignBtnAnswer->SetInteractable(valid);
    if (valid) {
        if (hooks.TintNameField) hooks.TintNameField(theme::color::TEXT);
        newNameYourSkin = newName;
    } else {
        ShowMessage(problem);
        if (hooks.TintNameField) hooks.TintNameField(theme::color::DANGER);
    }
}

void SavedSkinsController::BeginFreshRecord() {
    // A new record: nothing of an earlier skin's name or target carries over, so a save
    // can never replace or delete a skin it was not opened from.
    _targetName.clear();
    newNameYourSkin.clear();
    // The flag, the message and the colour are reset after this call, so whatever a name check
    // triggered by it sets is undone.
    if (hooks.SetNameField) hooks.SetNameField("");
    canSaveCorrectName = false;
    // An empty field at the start is no mistake of the user's yet.
    HideMessage();
    if (hooks.TintNameField) hooks.TintNameField(theme::color::TEXT);
}

void SavedSkinsController::StartNewSkin() {
    BeginFreshRecord();
    OpenEditor({}, true);
}

// Takes over the texture: it is destroyed when this method returns or throws, so the caller must
// not use it afterwards.
void SavedSkinsController::StartEditFromRandomizer(engine::Ref<engine::Texture> texture) {
    TextureGuard source{texture};  // the editor paints on its own copy
    if (!texture) throw std::invalid_argument("no skin to edit");
    // A skin the editor refuses leaves the record and the name as they were.
    if (SkinSize::IsSkinSize(texture->Width(), texture->Height())) BeginFreshRecord();
    OpenEditor(texture, true);
}

void SavedSkinsController::OpenForEdit(const std::string& name) {
    SetShown(optionPanel, false);
    const auto index = _store->IndexOf(name);
    if (!index) throw std::runtime_error("no saved skin named '" + name + "'");
    const DataYourSkins record = _store->List()[*index];
    if (engine::Files::Exists(record.localPathSource)) {
        // The header tells the size: a huge picture is refused before it is decoded.
        const auto size = SkinSize::PngSize(engine::Files::ReadAllBytes(record.localPathSource));
        // When no size can be read from the file this test is passed over, and LoadTexture and
        // OpenEditor decide instead.
        if (size && !SkinSize::IsSkinSize(size->Width, size->Height)) {
            engine::Log::Error("Saved skin {} is {}x{}, not a skin size; it is not opened", name, size->Width, size->Height);
            Tell("This picture is not a skin and cannot be edited");
            return;
        }
    }
    TextureGuard skin{SkinIcons::LoadTexture(record.localPathSource)};
    if (!skin.texture) {
        engine::Log::Warning("Saved skin {}: its image is missing; a new skin starts instead", name);
        StartNewSkin();
        return;
    }
    // Set before RenameOrNot, which hands the target to the name check; otherwise the skin's own
    // name would be judged as that of a new record.
    _targetName = record.name;
    if (hooks.SetModelIndex) hooks.SetModelIndex(record.idPrefab);
    if (hooks.SetNameField) hooks.SetNameField(record.name);
    RenameOrNot(record.name);
    // Set even when the check refused the stored name; canSaveCorrectName then still holds back a
    // save.
    newNameYourSkin = record.name;
    OpenEditor(skin.texture, false);
}

void SavedSkinsController::SaveCurrentSkin() { Save(nullptr); }

void SavedSkinsController::Save(std::function<void()> afterSave) {
    // The flag alone could be left from an earlier edit: the name is checked again.
    if (!canSaveCorrectName || !_store->CanSaveUnder(TargetIndex(), newNameYourSkin)) {
        canSaveCorrectName = false;
        // A refused save forgets its continuation, so a later, unrelated save cannot run it.
        _afterSave = {};
        // The typed name can be valid while the save is refused, because the flag or
        // newNameYourSkin is out of step. The problem is then empty and ShowMessage falls back to
        // its general text.
        ShowMessage(_store->NameProblem(TargetIndex(), _typedName));
        if (hooks.TintNameField) hooks.TintNameField(theme::color::DANGER);
        return;
    }
    // Kept in a member because the icon capture may call back later, after this method has
    // returned.
    _afterSave = std::move(afterSave);
    engine::Ref<SavedSkinsController> self(this);
    // The callback receives ownership of the icon. If the controller is gone by then, nobody else
    // would release it.
    auto finish = [self](engine::Ref<engine::Texture> icon) {
        if (self) self->FinishSave(icon);
        else engine::Texture::Destroy(icon);
    };
    // Without a capture hook the save goes on at once with no icon, and the store is given empty
    // icon bytes.
    if (hooks.CaptureIcon) hooks.CaptureIcon(finish);
    else finish({});
}

void SavedSkinsController::FinishSave(engine::Ref<engine::Texture> icon) {
    TextureGuard iconGuard{icon};
    engine::Ref<engine::Texture> edited = hooks.EditedTexture ? hooks.EditedTexture() : engine::Ref<engine::Texture>{};
    if (!edited) return;
    const std::vector<uint8_t> skinPng = edited->EncodeToPng();
    const std::vector<uint8_t> iconPng = icon ? icon->EncodeToPng() : std::vector<uint8_t>{};
    const int idPrefab = hooks.ModelIndex ? hooks.ModelIndex() : 0;
    // A copy, because the member is cleared below once the save has landed.
    const std::string name = newNameYourSkin;
    // Taken out of the member before the write: a failed save then drops it, so the user stays in
    // the editor, and a continuation that starts another save can store its own.
    std::function<void()> after = std::move(_afterSave);
    _afterSave = {};
    try {
        _store->SaveSkin(TargetIndex(), name, skinPng, iconPng, idPrefab);
    } catch (const engine::IoError& e) {
        // The editor stays open with the paint, and the old files and list are as they were.
        engine::Log::Error("Saved skin {} could not be written: {}", name, e.what());
        Tell("The skin could not be saved. Free some space and try again");
        return;
    }
    engine::Log::Info("Saved skin {}", name);
    // Only a save that landed counts as saved: a failed one leaves the edit to lose.
    isPaintingBlocked = false;
    if (hooks.MarkSaved) hooks.MarkSaved();
    // The edit is over: its record and name must not reach the next one.
    _targetName.clear();
    canSaveCorrectName = false;
    newNameYourSkin.clear();
    LoadListFromJson();
    InitListFromJson();
    CloseEditor();
    // Last of all, with the record reset and the editor closed, so a continuation that opens
    // another skin does not have its state wiped by this method.
    if (after) after();
}

void SavedSkinsController::LeaveEditor(bool nothingUnsaved) {
    InitListFromJson();
    if (nothingUnsaved) CloseEditor();
    else AskToSave(nullptr);  // Save and Discard close the editor themselves
}

// True means the caller may leave at once, and proceed is not called. False means the question is
// open: proceed runs after Discard or a successful Save, and is dropped by Stay.
bool SavedSkinsController::AskBeforeLeaving(std::function<void()> proceed) {
    if (!_store) return true;  // never shown: no edit can be open
    if (ShownDialog() == DIALOG_SAVE_BEFORE_LEAVING) {
        // Asked already: the newest way out is the one to take after the answer.
        _afterQuestion = std::move(proceed);
        return false;
    }
    if (!hooks.HasUnsavedPaint || !hooks.HasUnsavedPaint()) return true;
    AskToSave(std::move(proceed));
    return false;
}

void SavedSkinsController::AskToSave(std::function<void()> proceed) {
    _afterQuestion = std::move(proceed);
    // The question lies over the model: no painting under it.
    isPaintingBlocked = true;
    ShowDialog(DIALOG_SAVE_BEFORE_LEAVING, true);
    if (saveDialogEscape) saveDialogEscape->Take(true);
}

// Does not touch _afterQuestion: Stay drops it afterwards, while Save and Discard take it out
// before they call this.
void SavedSkinsController::HideSaveQuestion() {
    ShowDialog(DIALOG_SAVE_BEFORE_LEAVING, false);
    if (saveDialogEscape) saveDialogEscape->Take(false);
    // Every way out of the question gives painting back.
    isPaintingBlocked = false;
}

void SavedSkinsController::OnDialogStay() {
    HideSaveQuestion();
    _afterQuestion = {};
}

// A null texture passes the size test, since StartNewSkin hands one over for an empty start. On a
// refusal the method returns before it changes anything, so the list and its panels stay as they
// were.
bool SavedSkinsController::OpenEditor(engine::Ref<engine::Texture> texture, bool isNew) {
    if (texture && !SkinSize::IsSkinSize(texture->Width(), texture->Height())) {
        engine::Log::Error("A {}x{} picture is not a skin size; the editor does not open it", texture->Width(), texture->Height());
        Tell("This picture is not a skin and cannot be edited");
        return false;
    }
    // Whoever opens the editor: nothing of the list, its panels or an old question stays
    // over it to take the taps meant for the editor.
    SetShown(optionPanel, false);
    for (int i = 0; i < 3; ++i) ShowDialog(i, false);
    if (saveDialogEscape) saveDialogEscape->Take(false);
    _afterQuestion = {};
    isPaintingBlocked = false;
    SetShown(savedList, false);
    if (hooks.InitNewCurrent3DModel) hooks.InitNewCurrent3DModel(texture, isNew);
    return true;
}

// Cancel in the rename and delete questions comes here too, with no editor open, so the
// CloseDrawScreen hook must cope with having nothing to close.
void SavedSkinsController::CloseEditor() {
    if (hooks.CloseDrawScreen) hooks.CloseDrawScreen();
    isPaintingBlocked = false;
    SetShown(savedList, true);
}

// Goes back to the list without asking. A pending question and its continuation are dropped, so a
// caller that wants unsaved paint kept has to go through AskBeforeLeaving first.
void SavedSkinsController::ShowSavedList() {
    SetShown(optionPanel, false);
    for (int i = 0; i < 3; ++i) ShowDialog(i, false);
    if (saveDialogEscape) saveDialogEscape->Take(false);
    _afterQuestion = {};
    CloseEditor();
}

void SavedSkinsController::OpenOptionPanel(const std::string& name) {
    // The option buttons carry no name of their own; edit, install, rename and delete act on this
    // one.
    _targetName = name;
    SetShown(optionPanel, true);
}

void SavedSkinsController::OnOptEdit() { OpenForEdit(_targetName); }

void SavedSkinsController::OnOptInstall() {
    const auto index = TargetIndex();
    // Checked before the pack name is taken, so a vanished skin does not use up a number of the
    // counter.
    if (!index) throw std::runtime_error("no saved skin chosen to install");
    const DataYourSkins record = _store->List()[*index];
    engine::SettingsStore& settings = engine::Runtime::Current().Settings();
    const std::string pack = YourSkinsStore::NextPackName(settings, record.name);
    // A counter lost in a crash would hand out a used pack name, and the pack writer
    // returns an existing archive unchanged: keep the counter on disk at once.
    settings.Save();
    _lastPack = FileZipCreator(localRoot).CreateSkinFile(record.localPathSource, pack, pack);
    AndroidBridge::InsBridge().InstallMode(_lastPack);
}

void SavedSkinsController::OnOptRename() {
    SetShown(optionPanel, false);
    if (engine::ui::InputField* field = RenameField()) {
        field->SetText(_targetName);
        RenameOrNot(_targetName);  // also when the field already held this text
    }
    ShowDialog(DIALOG_RENAME, true);
}

void SavedSkinsController::OnOptDelete() {
    SetShown(optionPanel, false);
    ShowDialog(DIALOG_DELETE, true);
}

void SavedSkinsController::OnDialogCancel(int dialog) {
    if (dialog == DIALOG_SAVE_BEFORE_LEAVING) {
        // Discard: the edit is dropped, then whatever the question held up goes on.
        std::function<void()> after = std::move(_afterQuestion);
        // Emptied before the continuation runs, so one that asks the question again can store its
        // own.
        _afterQuestion = {};
        HideSaveQuestion();
        CloseEditor();
        if (after) after();
        return;
    }
    isPaintingBlocked = false;
    CloseEditor();
    ShowDialog(dialog, false);
}

void SavedSkinsController::OnDialogYes(int dialog) {
    switch (dialog) {
    case DIALOG_RENAME: {
        ShowDialog(dialog, false);
        engine::ui::InputField* field = RenameField();
        const auto index = TargetIndex();
        // The target is checked again at the answer, because the list can have changed since the
        // question was opened.
        if (!canSaveCorrectName || !field || !index) return;
        const std::string name = field->GetText();
        try {
            _store->Rename(*index, name);
        } catch (const engine::IoError& e) {
            engine::Log::Error("Saved skin {} could not be renamed: {}", _targetName, e.what());
            Tell("The skin could not be renamed. Free some space and try again");
            return;
        }
        // The target follows the rename, so a further action reaches the same record under its new
        // name.
        _targetName = name;
        InitListFromJson();
        return;
    }
    case DIALOG_DELETE: {
        ShowDialog(dialog, false);
        const auto index = TargetIndex();
        if (!index) return;
        try {
            // The store comes first: if it fails, the card stays on screen along with the record.
            _store->Delete(*index);
        } catch (const engine::IoError& e) {
            engine::Log::Error("Saved skin {} could not be deleted: {}", _targetName, e.what());
            Tell("The skin could not be deleted. Free some space and try again");
            return;
        }
        // Searched by name, because positions here need not match the store's while a rebuild is
        // still adding cards.
        for (auto it = _currentListYourSkin.begin(); it != _currentListYourSkin.end(); ++it) {
            if (*it && (*it)->Data().name == _targetName) {
                engine::Texture::Destroy((*it)->Icon());
                (*it)->Owner().DestroyImmediate();
                _currentListYourSkin.erase(it);
                // The erase has invalidated the iterator, so the loop must not go on.
                break;
            }
        }
        _targetName.clear();
        return;
    }
    case DIALOG_SAVE_BEFORE_LEAVING: {
        std::function<void()> after = std::move(_afterQuestion);
        _afterQuestion = {};
        // Closed before the save is tried, because a refused name or a failed write leaves the
        // user editing, and painting must work again by then.
        HideSaveQuestion();
        // A refused name leaves the edit open (with the message) and drops the way out.
        Save([self = engine::Ref<SavedSkinsController>(this), after = std::move(after)] {
            // Runs as the save's continuation, so the undo steps go only after the files are
            // written; a failed save keeps them.
            if (self && self->hooks.ClearUndo) self->hooks.ClearUndo();
            if (after) after();
        });
        return;
    }
    default: return;
    }
}

void SavedSkinsController::ShowDialog(int dialog, bool shown) {
    // A number outside 0 to 2 is ignored, which keeps the array access in range.
    if (dialog < 0 || dialog >= 3) return;
    if (PanelsQuestionsWith2Btn* q = questionPanels[dialog].Get()) q->Owner().SetActive(shown);
}

// Gives the lowest number when several are active, and -1 when none is. It reads each question's
// own active flag.
int SavedSkinsController::ShownDialog() const {
    for (int i = 0; i < 3; ++i)
        if (PanelsQuestionsWith2Btn* q = questionPanels[i].Get(); q && q->Owner().ActiveSelf()) return i;
    return -1;
}

// Leaves out destroyed cards, and during a rebuild holds just those made so far, so its length can
// be below the store's. The pointers last until the next rebuild or delete.
std::vector<YourSkin*> SavedSkinsController::Items() const {
    std::vector<YourSkin*> items;
    for (const auto& item : _currentListYourSkin)
        if (item) items.push_back(item.Get());
    return items;
}

}  // namespace app
