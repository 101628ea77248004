// Group 5 has no screen of its own: its click frees every icon texture and leaves the
// screen as it was.
#include "UiTestRuntime.h"
#include "app/browse/PanelsAndBtns.h"
#include "app/textures/TextureCache.h"
#include "engine/gfx/TextureRegistry.h"
#include "engine/ui/UiObject.h"

#include <gtest/gtest.h>

using engine::GameObject;

TEST(GroupFive, FreesTheIconTexturesAndChangesNothingElse) {
    ui_test::UiRuntime rt;
    GameObject& canvas = rt.MakeCanvas();
    // Created inactive so that the panel list is filled before the component starts. It is
    // activated once all fourteen panels are in place.
    GameObject& holder = canvas.CreateChild("PanelsAndBtns", false);
    auto& nav = holder.AddComponent<app::PanelsAndBtns>();
    std::vector<GameObject*> panels;
    for (int i = 0; i < 14; ++i) {
        GameObject& p = engine::ui::CreateStretched(canvas, "Panel" + std::to_string(i));
        p.SetActive(i == 0);
        nav.screenFrame.panelsById.emplace_back(&p);
        panels.push_back(&p);
    }
    holder.SetActive(true);  // starts on the main menu
    nav.SetActivePanelById(0);
    nav.IDCurrentSubGroup = 2;

    // Counted after the UI is built, so the difference is made by the two icon textures alone.
    const size_t before = engine::TextureRegistry::LiveCount();
    app::TextureCache::AddIfAbsent("mods/images/a.png", engine::Texture::Create(4, 4, engine::TextureFormat::RGBA32));
    app::TextureCache::AddIfAbsent("mods/images/b.png", engine::Texture::Create(4, 4, engine::TextureFormat::RGBA32));
    ASSERT_EQ(engine::TextureRegistry::LiveCount(), before + 2);

    nav.OnGroupClicked(5);
    EXPECT_TRUE(app::TextureCache::Entries().empty());
    // An empty cache alone would not prove this, as a texture could be dropped from the cache and
    // still be alive.
    EXPECT_EQ(engine::TextureRegistry::LiveCount(), before);
    EXPECT_EQ(nav.ShownPanel(), 0);
    // The 2 set before the click serves as a marker: a click that switched groups and reset the
    // subgroup would change it.
    EXPECT_EQ(nav.IDCurrentSubGroup, 2);
    for (int i = 1; i < 14; ++i) EXPECT_FALSE(panels[i]->ActiveSelf()) << i;
}
