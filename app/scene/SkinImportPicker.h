#pragma once
// The import picker: "Open a PNG" on the saved skins list shows the newest PNG files of
// the user's Pictures, Downloads and Desktop; a tap on one opens it in the editor.
#include "app/skinmaker/editor/SkinFileList.h"
#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class AutomationDriver;
}

namespace app::scene {

class SkinImportPicker : public engine::Component {
public:
    /// At most this many files, fewer when the window is too low for them.
    static constexpr size_t MAX_FILES = 8;
    /// Opens a file as the import does.
    std::function<void(const std::string& path)> onPick;
    /// The folders listed (the user's by default; tests set their own).
    std::vector<SkinMaker::PickerFolder> folders;
    engine::Ref<engine::GameObject> overlay, rows, sheet;
    engine::Ref<engine::GameObject> emptyLine;

    /// Lists the folders' PNG files now and shows the picker.
    void Open();
    void Close();
    bool Shown() const;
    const std::vector<SkinMaker::SkinFileEntry>& Files() const { return _files; }
    std::string TypeName() const override { return "SkinImportPicker"; }

private:
    std::vector<SkinMaker::SkinFileEntry> _files;
};

/// Builds the picker over `parent` and its opener `BtnImport` on the saved skins' list.
SkinImportPicker& BuildSkinImportPicker(engine::GameObject& parent, engine::GameObject& savedList);

}  // namespace app::scene
