/*
 * Loads one mob's local entity file into a list of editable stat rows, keeps judging whether the
 * typed texts may be saved, and on save writes them back and has the pack built. Init parses the
 * document and adds the rows, a change in a row's field runs RefreshSave, and SaveAndInstall runs
 * it once more before it writes. _rows and _stats run in parallel, and their index is also cast to
 * EntityDocument::Stat, so all three must keep one order. _saveProblem is the shared verdict:
 * empty means saving is possible.
 */
#include "app/addonmaker/AddonEditScreen.h"

#include "app/addonmaker/AddonMakerDownload.h"
#include "app/addonmaker/AddonMakerUtils.h"
#include "app/addonmaker/AddonStatRow.h"
#include "app/addonmaker/EntityNumbers.h"
#include "app/addonmaker/StatRanges.h"
#include "app/catalog/AddonMakerContent.h"
#include "app/look/Theme.h"
#include "app/packs/AndroidBridge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/encoding/DisplayText.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace app {

using engine::Log;

namespace {
// Both reasons reach the user through saveHintText: RefreshSave picks this one while _document is
// empty, and the next when the file parsed but has no components.
const char* const NO_FILE = "This creature's file could not be read";
const char* const NO_COMPONENTS = "This creature's file has no stats to change";
}  // namespace

void AddonEditScreen::OnCreated() {
    if (backButton) backButton->AddListener([this] { BackButtonClicked.Raise(); });
    if (saveButton) saveButton->AddListener([this] { SaveAndInstall(); });
}

// Clears what the previous mob left before reading anything, so an early return below shows no old
// rows or document. currentMobModel is set only once the file has parsed and has components; until
// then it is null and SaveAndInstall refuses.
void AddonEditScreen::Init(MobModel& mobModel) {
    // Child 0 is removed until none is left; the loop ends only because DestroyImmediate lowers
    // the child count at once.
    if (rowsParent) {
        while (rowsParent->ChildCount() > 0) rowsParent->GetChild(0).DestroyImmediate();
    }
    _rows.clear();
    _stats.clear();
    _document.reset();
    currentMobModel = nullptr;
    if (titleText) titleText->SetText(engine::DisplayText::Line(mobModel.DisplayName.value_or(mobModel.InternalName)));
    if (identifierText) identifierText->SetText("");
    if (summonText) summonText->SetText("/summon ");
    if (packNameInputField) packNameInputField->SetTextWithoutNotify("");

    try {
        _document = EntityDocument::Parse(AddonMakerDownload::GetLocalMobJson(mobModel.InternalName));
    } catch (const std::exception& e) {
        Log::Error("Entity file of {} not read: {}", mobModel.InternalName, e.what());
        _saveProblem = NO_FILE;
        RefreshSave();
        return;
    }
    const std::string identifier = engine::DisplayText::Line(_document->Identifier().value_or(""));
    if (identifierText) identifierText->SetText(identifier);
    if (summonText) summonText->SetText("/summon " + identifier);

    if (!_document->HasComponents()) {
        Log::Error("Entity file of {} has no {}", mobModel.InternalName, EntityDocument::ComponentsTokenPath);
        RefreshSave();
        return;
    }
    // Kept as a pointer, not a copy, so the model must outlive its time on this screen.
    currentMobModel = &mobModel;
    if (packNameInputField) packNameInputField->SetTextWithoutNotify(mobModel.DisplayName.value_or(""));
    for (const EntityStat& stat : _document->ReadStats()) AddRow(stat);
    RefreshSave();
}

// The stat is told by _rows.size() before the row is appended: the first row gets stat 0, the
// second stat 1. The listener is added after the texts are set, and it tests its own reference so
// that a change arriving once the screen is gone does nothing.
AddonStatRow& AddonEditScreen::AddRow(const EntityStat& stat) {
    AddonStatRow& row = rowTemplate(*rowsParent);
    _stats.push_back(stat);
    row.Init(stat.Label, stat.Text);
    row.SetRange(RangeHint(static_cast<EntityDocument::Stat>(_rows.size())));
    if (stat.Unreadable) row.ShowUnreadable(*stat.Unreadable);
    if (row.inputField) {
        engine::Ref<AddonEditScreen> self(this);
        row.inputField->OnValueChanged.push_back([self](const std::string&) {
            if (self) self->RefreshSave();
        });
    }
    _rows.emplace_back(&row);
    return row;
}

void AddonEditScreen::RefreshSave() {
    if (!_document) {
        _saveProblem = NO_FILE;
    } else if (!_document->HasComponents()) {
        _saveProblem = NO_COMPONENTS;
    } else {
        _saveProblem.clear();
        // Every row is checked, so each field that cannot be saved is tinted; the first
        // one's reason is told.
        for (size_t i = 0; i < _rows.size(); ++i) {
            AddonStatRow* row = _rows[i].Get();
            if (!row) continue;
            const std::string value = row->GetValue();
            // Written back as the file had it: the creature's own value is not ours to refuse.
            const bool kept = (row->Unreadable() && value.empty()) || (i < _stats.size() && _stats[i].FromFile && value == _stats[i].Text);
            // An unchanged file value passes even where StatProblem would reject the same text
            // typed over another value; an unreadable one passes while its field is empty.
            const std::string problem = kept ? "" : StatProblem(static_cast<EntityDocument::Stat>(i), row->Label(), value);
            row->SetInvalid(!problem.empty());
            if (_saveProblem.empty()) _saveProblem = problem;
        }
    }
    if (saveButton) {
        const bool on = _saveProblem.empty();
        saveButton->SetInteractable(on);
        // The look says it too: a disabled button in the disabled tint.
        if (auto* look = saveButton->TargetGraphic()) look->SetColor(on ? theme::color::ACCENT : theme::color::DISABLED);
        if (auto* label = saveButton->Owner().FindChild("Label"))
            if (auto* text = label->GetComponent<engine::ui::Text>())
                text->SetColor(on ? theme::color::ON_ACCENT : theme::color::TEXT_DISABLED);
    }
    if (saveHintText) saveHintText->SetText(_saveProblem);
}

void AddonEditScreen::SaveAndInstall() {
    // Judged afresh, so the decision rests on the fields as they stand now and not on the last
    // change event.
    RefreshSave();
    if (!_saveProblem.empty() || !currentMobModel) {
        Log::Warning("Not saved: {}", _saveProblem);
        return;
    }
    // One slot per stat, indexed like the rows; a slot without a text marks a stat to leave alone.
    // With four readable stats from the file and only the third edited, texts[2] alone is filled.
    // A readable row whose stat has FromFile false fills its slot even when untouched.
    std::array<std::optional<std::string>, EntityDocument::STAT_COUNT> texts;
    for (size_t i = 0; i < _rows.size() && i < texts.size(); ++i) {
        const std::string value = _rows[i]->GetValue();
        if (_rows[i]->Unreadable() && value.empty()) continue;
        // A value nobody changed stays as the file wrote it, to the byte.
        if (_stats[i].FromFile && value == _stats[i].Text) continue;
        texts[i] = value;
    }
    _document->WriteStats(texts, packNameInputField ? packNameInputField->GetText() : "");
    // InstallMod reads the entity file back from disk, pack name included, so the document has to
    // be saved before that call.
    AddonMakerDownload::SaveMobJson(currentMobModel->InternalName, _document->Dump());
    const std::string name = currentMobModel->DisplayName.value_or(currentMobModel->InternalName);
    AddonMakerUtils::InstallMod(*currentMobModel, "Saved " + engine::DisplayText::Line(name) + " and sent it to the game");
}

}  // namespace app
