/*
 * Shows a sheet of PNG files over the saved skins and hands the path of the tapped one to onPick.
 * BuildSkinImportPicker makes the overlay once, hidden, with the picker as a component on it; Open
 * then lists the folders afresh, sizes the sheet and rebuilds the row buttons before it shows the
 * overlay. The overlay's active flag is the only record of whether the picker is open.
 */
#include "app/scene/SkinImportPicker.h"

#include "app/look/RectLayout.h"
#include "app/look/Theme.h"
#include "app/look/ThemeWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

#include <algorithm>

namespace app::scene {

namespace ui = engine::ui;
namespace th = app::theme;
using engine::GameObject;

namespace {
// The distance from one row's top to the next; the buttons are th::space::S lower than this, which
// leaves the gap between them.
constexpr float ROW = 110;
constexpr float SHEET_WIDTH = 960;
// The sheet's height without its rows: title above, the close button below.
constexpr float SHEET_FIXED = 40 + 100 + 24 + 130 + 40;
}  // namespace

bool SkinImportPicker::Shown() const { return overlay && overlay->ActiveSelf(); }

void SkinImportPicker::Close() {
    if (overlay) overlay->SetActive(false);
}

void SkinImportPicker::Open() {
    if (folders.empty()) folders = SkinMaker::ImportFolders();
    // As many rows as the window has room for (a landscape window is low).
    size_t fit = MAX_FILES;
    auto* rect = overlay ? overlay->GetComponent<ui::RectTransform>() : nullptr;
    // What is left of the window's height after the sheet's fixed 334 and two margins, in whole
    // rows: 500 left over gives 4 rows of 110. The result is held between 1 and MAX_FILES. A
    // rectangle with no height yet keeps MAX_FILES.
    if (rect && rect->Rect().h > 0) fit = std::clamp<size_t>(static_cast<size_t>((rect->Rect().h - SHEET_FIXED - 2 * th::space::M) / ROW), 1, MAX_FILES);
    _files = SkinMaker::ListPngFiles(folders, fit);
    // Room for at least two rows, because the empty-state text needs the space when there are
    // none: 0 files give 334 + 220 = 554, 5 files give 884.
    if (auto* s = sheet ? sheet->GetComponent<ui::RectTransform>() : nullptr)
        s->SetSizeDelta({SHEET_WIDTH, SHEET_FIXED + static_cast<float>(std::max<size_t>(_files.size(), 2)) * ROW});
    GameObject* list = rows.Get();
    if (!list || !overlay) return;
    while (list->ChildCount() > 0) list->GetChild(0).DestroyImmediate();
    engine::Ref<SkinImportPicker> self(this);
    for (size_t i = 0; i < _files.size(); ++i) {
        const auto& f = _files[i];
        ui::Button& b = th::MakeSecondaryButton(*list, "File" + std::to_string(i), f.Name + "  \u00B7  " + f.Folder, {SHEET_WIDTH - 2 * th::space::L, ROW - th::space::S});
        PlaceAt(b.Owner(), {0.5f, 1}, {0.5f, 1}, {0, -static_cast<float>(i) * ROW});
        // The path is copied into the listener because the next Open replaces _files. Close only
        // hides the overlay, so the button and this listener are still there when onPick runs.
        b.AddListener([self, path = f.Path.string()] {
            if (!self) return;
            self->Close();
            if (self->onPick) self->onPick(path);
        });
    }
    if (emptyLine) emptyLine->SetActive(_files.empty());
    overlay->SetActive(true);
}

SkinImportPicker& BuildSkinImportPicker(GameObject& parent, GameObject& savedList) {
    GameObject& overlay = ui::CreateStretched(parent, "ImportPicker");
    overlay.AddComponent<ui::Image>().SetColor(th::color::SCRIM);
    auto& closer = overlay.AddComponent<ui::Button>();
    closer.SetTargetGraphic(overlay.GetComponent<ui::Image>());
    // The height for all eight rows, 334 + 880 = 1214; Open sets the real one from the files it
    // finds.
    const float height = SHEET_FIXED + SkinImportPicker::MAX_FILES * ROW;
    GameObject& sheet = th::MakeCard(overlay, "Sheet");
    sheet.GetComponent<ui::RectTransform>()->SetSizeDelta({SHEET_WIDTH, height});
    GameObject& title = ui::CreateUiObject(sheet, "Title");
    PlaceAt(title, {0.5f, 1}, {0.5f, 1}, {0, -th::space::L}).SetSizeDelta({SHEET_WIDTH - 2 * th::space::L, 100});
    th::MakeLabel(title, "Label", "Open a PNG skin", th::type::HEADING);
    GameObject& rows = ui::CreateUiObject(sheet, "Files");
    auto& rrt = *rows.GetComponent<ui::RectTransform>();
    rrt.SetAnchors({0, 1}, {1, 1});
    rrt.SetPivot({0.5f, 1});
    rrt.SetAnchoredPosition({0, -th::space::L - 100});
    rrt.SetSizeDelta({0, SkinImportPicker::MAX_FILES * ROW});
    GameObject& empty = ui::CreateUiObject(sheet, "EmptyState");
    PlaceAt(empty, {0.5f, 1}, {0.5f, 1}, {0, -th::space::L - 140}).SetSizeDelta({SHEET_WIDTH - 2 * th::space::L, 200});
    ui::Text& emptyText = th::MakeLabel(empty, "Label", "No PNG files in your Pictures, Downloads or Desktop folders. You can also drop a PNG on the window.", th::type::BODY);
    emptyText.SetColor(th::color::TEXT_SECONDARY);
    ui::Button& close = th::MakeSecondaryButton(sheet, "BtnClose", "Close", {SHEET_WIDTH - 2 * th::space::L, th::space::BUTTON_HEIGHT});
    PlaceAt(close.Owner(), {0.5f, 0}, {0.5f, 0}, {0, th::space::L});

    auto& picker = overlay.AddComponent<SkinImportPicker>();
    picker.overlay = overlay.Self();
    picker.rows = rows.Self();
    picker.sheet = sheet.Self();
    picker.emptyLine = empty.Self();
    // The listeners hold a Ref, so a tap after the picker is gone does nothing.
    engine::Ref<SkinImportPicker> ref(&picker);
    close.AddListener([ref] {
        if (ref) ref->Close();
    });
    closer.AddListener([ref] {
        if (ref) ref->Close();
    });

    ui::Button& open = th::MakeSecondaryButton(savedList, "BtnImport", "Open a PNG", {440, th::space::BUTTON_HEIGHT});
    // One button row above the bottom edge's own, where PlaceRandomizerEntry sets two buttons of
    // the same size.
    PlaceAt(open.Owner(), {0.5f, 0}, {0.5f, 0}, {0, th::space::M + th::space::BUTTON_HEIGHT + th::space::S});
    open.AddListener([ref] {
        if (ref) ref->Open();
    });
    overlay.SetActive(false);
    return picker;
}

}  // namespace app::scene
