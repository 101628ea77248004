#pragma once
// NameGeneratorScreen: lists names of the names file by language and length rule, leaving
// out the names in its history; a copied name enters the history. Every matching name is
// a result, but lines are made only a few screens ahead of where the list is scrolled,
// so a file of 600,000 names costs what the user scrolls through.
#include "app/names/NamesFile.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Dropdown;
class InputField;
}  // namespace engine::ui

namespace app {

class NameRootScreen;
class TextCopyLine;

class NameGeneratorScreen : public engine::Component {
public:
    using LineTemplate = std::function<TextCopyLine&(engine::GameObject& parent)>;

    /// Storage-relative path of the names file; its local copy is read.
    std::string jsonFileName;
    int lenghtValueMin = 3;
    int lenghtValueMax = 16;
    /// The length the field starts with, so Generate works at the first tap.
    int defaultLength = 8;
    engine::Ref<engine::ui::Dropdown> languageDropdown;
    engine::Ref<engine::ui::Dropdown> lenghtOperationDropdown;
    engine::Ref<engine::ui::InputField> lenghtValueInputField;
    engine::Ref<engine::ui::Button> generateButton;
    engine::Ref<engine::ui::Button> searchButton;
    engine::Ref<engine::GameObject> nameResultHolder;
    LineTemplate resultLineTemplate;
    std::vector<engine::Ref<TextCopyLine>> generateHistoryList;
    engine::Ref<NameRootScreen> rootScreen;
    /// Lines that say what to do while the results and the history are still empty.
    engine::Ref<engine::GameObject> resultsHint;
    engine::Ref<engine::GameObject> historyHint;

    void Generate();
    void OnLenghtValueChanged(const std::string& value);
    void OnSearchButtonClicked();
    std::vector<std::string> GetHistory() const;
    void AddToHistory(const std::string& value);
    void UpdateHistoryList();
    void ShowMessage(const std::string& message);

    bool NamesLoaded() const { return _namesLoaded; }
    /// The names of the last successful Generate, in order.
    const std::vector<std::string>& Results() const { return _results; }
    /// How many of them have a line yet.
    size_t ResultLines() const { return _lines; }

    /// Lines made at once, and again whenever less than a screen of lines is left below
    /// the view: far more than a screen holds, few enough to make in well under a frame.
    static constexpr size_t LINES_PER_STEP = 60;

    std::string TypeName() const override { return "NameGeneratorScreen"; }

protected:
    void OnStart() override;
    void OnEnabled() override;

private:
    /// Reads the names file unless it was read; false (logged) when it is missing or bad.
    bool EnsureNames();
    void AddLines(size_t count);
    engine::Routine AddLinesAsScrolled();
    int Capacity() const { return static_cast<int>(generateHistoryList.size()); }

    NamesByLanguage _names;
    bool _namesLoaded = false;
    std::vector<std::string> _results;
    size_t _lines = 0;
    engine::RoutineHandle _adding;
};

}  // namespace app
