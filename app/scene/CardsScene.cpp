/*
 * Shows one sample of each card kind, plus a second mod card with a wide icon, in a scrolling list
 * without needing a catalog. It first generates its pictures and writes them to the local folder,
 * then goes through a table in which each row names a card template, its texts, its picture and
 * its flags. For each row it fills an item, builds the card and lets the card load the picture
 * from the files just written. The items are owned by a component on the scene's root, because the
 * cards only point at them.
 */
#include "app/scene/CardsScene.h"

#include "app/cards/CardTemplates.h"
#include "app/cards/ModAllData.h"
#include "app/catalog/Local.h"
#include "app/catalog/ModContentData.h"
#include "app/look/Theme.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Etc2Encoder.h"
#include "engine/gfx/PngCodec.h"
#include "engine/gfx/ReadyTextureFile.h"
#include "engine/host/SceneRegistry.h"
#include "engine/io/Files.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiObject.h"

#include <cmath>
#include <memory>
#include <vector>

namespace app {
namespace {

/// Keeps the shown items for as long as the scene lives.
class SampleItems : public engine::Component {
public:
    // The cards hold plain pointers to these items. With unique_ptr each item keeps its address
    // when the vector grows; storing the items by value would leave earlier cards pointing at
    // moved memory.
    std::vector<std::unique_ptr<ModContentData>> Items;
    std::string TypeName() const override { return "SampleItems"; }
};

using Pixels = std::vector<uint8_t>;  // RGBA8, row 0 at the bottom

Pixels Picture(int w, int h, float hue) {
    Pixels p(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = &p[(static_cast<size_t>(y) * w + x) * 4];
            const float fx = static_cast<float>(x) / w, fy = static_cast<float>(y) / h;
            px[0] = static_cast<uint8_t>(120 + 100 * std::sin(6.28f * (fx + hue)));
            px[1] = static_cast<uint8_t>(60 + 180 * fy);
            px[2] = static_cast<uint8_t>(((x / 32 + y / 32) % 2) ? 200 : 90);
            px[3] = 255;
        }
    return p;
}

/// A plain figure in the skin layout (picture rows from the top): face, shirt, trousers.
Pixels Skin() {
    // Zero bytes make the sheet fully transparent, and what no fill touches stays so.
    Pixels p(64 * 64 * 4, 0);
    // Takes coordinates counted from the top, as in the skin layout, and turns them into the
    // bottom-up rows of Pixels: the eyes at y = 12 land in row 63 - 12 = 51.
    auto fill = [&p](int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                uint8_t* px = &p[(static_cast<size_t>(63 - y) * 64 + x) * 4];
                px[0] = r, px[1] = g, px[2] = b, px[3] = 255;
            }
    };
    fill(8, 8, 8, 8, 214, 160, 120);     // face
    // Painted over the top two rows of the face, so it has to come after it; a later fill replaces
    // an earlier one.
    fill(8, 8, 8, 2, 70, 45, 30);        // hair
    fill(9, 12, 2, 1, 40, 60, 160);      // eyes
    fill(13, 12, 2, 1, 40, 60, 160);
    fill(20, 20, 8, 12, 60, 170, 90);    // shirt
    fill(44, 20, 4, 12, 214, 160, 120);  // arms
    fill(36, 52, 4, 12, 214, 160, 120);
    fill(4, 20, 4, 12, 50, 60, 120);     // legs
    fill(20, 52, 4, 12, 50, 60, 120);
    return p;
}

// Passes the rows on as they are, bottom row first, unlike WritePng. The folder path and the name
// are joined without a separator, so Local::Path() has to end in one.
void WriteReady(const std::string& path, const Pixels& rgba, int w, int h) {
    const engine::UnclearedBytes file = engine::ReadyTextureFile::Encode(rgba.data(), w, h, false);
    engine::Files::WriteAllBytes(Local::Path() + path, file.data(), file.size());
}

void WritePng(const std::string& path, const Pixels& rgba, int w, int h) {
    Pixels top(rgba.size());
    const size_t stride = static_cast<size_t>(w) * 4;
    // PNG rows start at the top, so the order is reversed: with four rows, row 0 goes to row 3 and
    // row 1 to row 2.
    for (int y = 0; y < h; ++y) std::copy_n(&rgba[y * stride], stride, &top[(h - 1 - y) * stride]);
    engine::Files::WriteAllBytes(Local::Path() + path, engine::PngCodec::Encode(top.data(), w, h, 4));
}

}  // namespace

void BuildCardsScene(engine::SceneContext& context) {
    engine::GameObject& root = context.runtime.GetScene().Root().CreateChild("Cards");
    auto& samples = root.AddComponent<SampleItems>();
    // The folder has to exist before the four writes below.
    engine::Files::CreateDirectory(Local::Path() + "samplecards");
    WriteReady("samplecards/mod.tex", Picture(256, 256, 0.1f), 256, 256);
    WriteReady("samplecards/wide.tex", Picture(256, 128, 0.6f), 256, 128);
    WritePng("samplecards/skin.png", Skin(), 64, 64);
    WritePng("samplecards/wallpaper.png", Picture(360, 640, 0.3f), 360, 640);

    engine::GameObject& canvas = engine::ui::CreateCanvas(root, "Canvas", 0.2f);
    engine::ui::CreateStretched(canvas, "Background").AddComponent<engine::ui::Image>().SetColor(theme::color::BACKGROUND);
    engine::ui::ScrollRect& list = engine::ui::UiFactory::CreateScrollView(canvas, "List", true, theme::space::M);
    list.Owner().GetComponent<engine::ui::RectTransform>()->Stretch({0, 0}, {0, 0});

    struct Sample {
        ModAllData& (*build)(engine::GameObject&);
        const char* name;
        const char* description;
        const char* icon;
        // In the order of the last three values of each row: "true, false, false" is a new item
        // that is neither a favourite nor a wallpaper.
        bool isNew, favorite, wallpaper;
    };
    const Sample SAMPLES[] = {
        {cards::BuildModCard, "Sky Islands", "Floating islands with their own ores and birds.", "samplecards/mod.tex", true, false, false},
        {cards::BuildModCard, "Wide Valley", "A map whose icon is twice as wide as it is tall.", "samplecards/wide.tex", false, true, false},
        {cards::BuildSkinCard, "Explorer", "", "samplecards/skin.png", true, true, false},
        {cards::BuildRecommendationCard, "Explorer", "", "samplecards/skin.png", false, false, false},
        {cards::BuildWallpaperCard, "", "", "samplecards/wallpaper.png", true, true, true},
    };
    for (const Sample& s : SAMPLES) {
        auto item = std::make_unique<ModContentData>();
        item->Name = s.name;
        item->Description = s.description;
        item->UrlPathIcon = s.icon;
        item->UrlPathSource = s.icon;  // the skin cards show the skin file
        item->IsNew = s.isNew;
        item->IsFavorites = s.favorite;
        item->IsWallpapers = s.wallpaper;
        ModAllData& card = s.build(list.Content()->Owner());
        // The card reads its texts, flags and picture path through this pointer, so the item is
        // filled first and InitMod and TrySetImage come after.
        card.ThisModContentData = item.get();
        card.InitMod();
        card.TrySetImage();
        // Not every template needs to have the toggle. It is set without notifying, since this
        // only displays the sample's state and must not count as a tap by the user.
        if (card.thisToggleFavorite) card.thisToggleFavorite->SetIsOnWithoutNotify(s.favorite);
        // Moving the unique_ptr hands over ownership but leaves the item where it is, so the
        // pointer given to the card stays valid.
        samples.Items.push_back(std::move(item));
    }
}

}  // namespace app
