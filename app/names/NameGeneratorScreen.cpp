/*
 * Turns the names file into a list that grows as it is scrolled. Generate reads the language and
 * length controls, filters that language's names against the stored history, keeps the outcome in
 * _results and lets AddLines make the lines, which a per-frame routine calls again while some are
 * still owed. _results, _lines and _adding belong together: the routine must be stopped before the
 * other two are replaced. Copying a line stores its name in the settings and redraws the history
 * slots, so later runs leave it out while it stays there.
 */
#include "app/names/NameGeneratorScreen.h"

#include "app/catalog/Local.h"
#include "app/names/NameHistory.h"
#include "app/names/NameRootScreen.h"
#include "app/names/TextCopyLine.h"
#include "app/packs/AndroidBridge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/encoding/DisplayText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollAhead.h"

#include <algorithm>

namespace app {

void NameGeneratorScreen::OnStart() {
    if (engine::GameObject* holder = nameResultHolder.Get())
        while (holder->ChildCount() > 0) holder->GetChild(0).DestroyImmediate();
    // Wired whatever the names file does: a page opened before the file arrived reads it
    // again when it is next opened.
    generateButton->AddListener([this] { Generate(); });
    if (searchButton) searchButton->AddListener([this] { OnSearchButtonClicked(); });
    lenghtValueInputField->OnEndEdit.push_back([this](const std::string& value) { OnLenghtValueChanged(value); });
    if (lenghtValueInputField->GetText().empty()) lenghtValueInputField->SetTextWithoutNotify(std::to_string(defaultLength));
    // The default length was put in without notifying, so OnLenghtValueChanged has not set the
    // button's state.
    generateButton->SetInteractable(!lenghtValueInputField->GetText().empty());
    if (resultsHint) resultsHint->SetActive(true);
    EnsureNames();
    UpdateHistoryList();
}

void NameGeneratorScreen::OnEnabled() {
    // Before the start there is nothing to do, as OnStart loads the names itself; later openings
    // retry a read that failed.
    if (HasStarted()) EnsureNames();
}

bool NameGeneratorScreen::EnsureNames() {
    if (_namesLoaded) return true;
    try {
        _names = ReadNamesFile(Local::Path() + jsonFileName);
    } catch (const std::exception& e) {
        engine::Log::Error("Nickname generator: {}", e.what());
        return false;
    }
    // Set after the read has succeeded, so a failure leaves it false and the next call tries the
    // file again.
    _namesLoaded = true;
    std::vector<std::string> labels;
    for (auto& [label, names] : _names) labels.push_back(engine::DisplayText::Line(label));
    languageDropdown->ClearOptions();
    languageDropdown->AddOptions(labels);
    engine::Log::Info("Nickname generator: {} languages", labels.size());
    return true;
}

void NameGeneratorScreen::OnLenghtValueChanged(const std::string& value) {
    generateButton->SetInteractable(!value.empty());
    if (value.empty()) return;
    long v = 0;
    try {
        v = std::stol(value);
    } catch (const std::exception&) {
        // The size picks the side: a 25-digit number becomes the maximum plus one, a lone minus
        // sign the minimum minus one, so the checks below also cover text that stol rejects.
        v = value.size() > 2 ? lenghtValueMax + 1 : lenghtValueMin - 1;  // digits only, so out of range
    }
    if (v < lenghtValueMin) ShowMessage("Value must be greater than " + std::to_string(lenghtValueMin - 1));
    if (v > lenghtValueMax) ShowMessage("Value must be less than " + std::to_string(lenghtValueMax + 1));
    // With the default range 3 to 16, typing 20 shows "Value must be less than 17" and leaves 16
    // in the field.
    const long clamped = std::clamp<long>(v, lenghtValueMin, lenghtValueMax);
    lenghtValueInputField->SetTextWithoutNotify(std::to_string(clamped));
}

void NameGeneratorScreen::Generate() {
    if (!EnsureNames()) {
        ShowMessage("Name not found");
        return;
    }
    const std::string language = languageDropdown->SelectedText();
    // The options show the labels cleaned; the first label that shows as the option is meant.
    const auto found = std::find_if(_names.begin(), _names.end(),
                                    [&](const auto& entry) { return engine::DisplayText::Line(entry.first) == language; });
    const std::vector<std::string> empty;
    // A reference, so a long list is not copied; the local empty vector has to outlive it.
    const std::vector<std::string>& names = found == _names.end() ? empty : found->second;

    NameFilter filter;
    // The option's position is the rule itself: 0 is at most, 1 exactly, 2 at least. Reordering
    // the dropdown means changing FilterNames too.
    filter.RuleIndex = lenghtOperationDropdown->Value();
    filter.Min = static_cast<size_t>(lenghtValueMin);
    filter.Max = static_cast<size_t>(lenghtValueMax);
    const std::string& field = lenghtValueInputField->GetText();
    if (!field.empty()) {
        filter.HasLength = true;
        filter.Length = static_cast<size_t>(std::stoul(field));
    }
    const std::vector<std::string> picked = FilterNames(names, filter, GetHistory());
    // Leaves before anything is cleared, so the previous results and their scrolling routine carry
    // on.
    if (picked.empty()) {
        ShowMessage("Name not found");
        return;
    }
    engine::GameObject& holder = *nameResultHolder;
    // The old routine counts against _results and _lines, so it has to end before they change.
    StopRoutine(_adding);
    // From the back: taking the first child each time moved all the others down, every time.
    while (holder.ChildCount() > 0) holder.GetChild(holder.ChildCount() - 1).DestroyImmediate();
    _results = std::move(picked);
    _lines = 0;
    AddLines(LINES_PER_STEP);
    holder.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, 0});
    if (resultsHint) resultsHint->SetActive(false);
    if (_lines < _results.size()) _adding = StartRoutine(AddLinesAsScrolled());
}

void NameGeneratorScreen::AddLines(size_t count) {
    engine::GameObject& holder = *nameResultHolder;
    // _lines carries over between calls: 150 results come as 60, then up to 120, then 150, where
    // min stops the last step short.
    for (const size_t end = std::min(_results.size(), _lines + count); _lines < end; ++_lines) {
        TextCopyLine& line = resultLineTemplate(holder);
        line.SetText(_results[_lines]);
        line.OnCopied = [this](const std::string& copied) {
            AddToHistory(copied);
            UpdateHistoryList();
        };
    }
}

engine::Routine NameGeneratorScreen::AddLinesAsScrolled() {
    while (_lines < _results.size()) {
        co_await engine::WaitFrame{};
        engine::GameObject* holder = nameResultHolder.Get();
        // The holder is looked up again after each wait, since it may have been destroyed in the
        // meantime.
        if (!holder) co_return;
        auto* content = holder->GetComponent<engine::ui::RectTransform>();
        // Without a RectTransform the scroll position is unknown, so a step of lines is added
        // every frame until all are made.
        if (!content || engine::ui::RowsRunOutSoon(*content)) AddLines(LINES_PER_STEP);
    }
}

void NameGeneratorScreen::OnSearchButtonClicked() {
    if (rootScreen) rootScreen->OpenSearchScreen();
}

std::vector<std::string> NameGeneratorScreen::GetHistory() const {
    return name_history::Get(engine::Runtime::Current().Settings(), Capacity());
}

void NameGeneratorScreen::AddToHistory(const std::string& value) {
    name_history::Add(engine::Runtime::Current().Settings(), Capacity(), value);
}

void NameGeneratorScreen::UpdateHistoryList() {
    const std::vector<std::string> history = GetHistory();
    for (size_t i = 0; i < generateHistoryList.size(); ++i) {
        TextCopyLine* line = generateHistoryList[i].Get();
        if (!line) continue;
        // Slot i shows entry i; slots past the end of the history are hidden, not left with old
        // text.
        const bool shown = i < history.size();
        if (shown) line->SetText(history[i]);
        line->Owner().SetActive(shown);
    }
    if (historyHint) historyHint->SetActive(history.empty());
}

void NameGeneratorScreen::ShowMessage(const std::string& message) {
    try {
        // Where the toast cannot be shown and the bridge throws, the message goes to the log.
        AndroidBridge::InsBridge().ShowToastShort(message);
    } catch (const std::exception&) {
        engine::Log::Info("{}", message);
    }
}

}  // namespace app
