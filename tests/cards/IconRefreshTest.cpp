// The scene controller's side of icons: LoadFile, the download end handled once, the
// refresh of the shown cards, the gallery message, and the random skin.
#include "CardsSupport.h"
#include "app/browse/LoadingScreenSource.h"
#include "app/browse/SceneController.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/ModAllData.h"
#include "app/remote/Downloader.h"
#include "engine/gfx/TextureRegistry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiSystem.h"
#include "tests/remote/RemoteFixture.h"

#include <gtest/gtest.h>

using app::SceneController;
using app::TextureCache;

namespace {

/// A card that only counts its refreshes.
struct CountingCard : app::IconCard {
    // The test points this at an item it made with AddMod. The controller compares cards through
    // IconItem, so a card whose item has another icon path keeps its count at 0.
    app::ModContentData* Item = nullptr;
    int Refreshes = 0;
    app::ModContentData* IconItem() const override { return Item; }
    void TrySetImage() override { ++Refreshes; }
};

// Has no scene until a test calls StartScene, so a test can first put files into Storage.Served.
// AddMod and ShowGroup use C, so they may be called only after StartScene.
class IconRefresh : public testing_support::RemoteFixture {
protected:
    void StartScene(bool withEmulator) {
        if (withEmulator) {
            Start();
            InitializeToken();
        } else {
            // Tests that take this branch call OnDownloaderDownloadEnd themselves with a file
            // already on disk, so no emulator has to answer.
            StartRuntime("http://127.0.0.1:9");
        }
        // The caches are static and outlive a runtime. An icon left by an earlier test would make
        // the checks on TextureCache::Contains meaningless.
        cards_test::ResetCaches();
        engine::GameObject& root = Runtime->GetScene().Root();
        D = &root.CreateChild("Downloader").AddComponent<app::Downloader>();
        D->SetLocalRoot(Data.Path());
        C = &root.CreateChild("SceneController").AddComponent<SceneController>();
        C->downloader = engine::Ref<app::Downloader>(D);
        engine::Files::CreateDirectory(Local() + "icons");
    }
    void TearDown() override {
        // The cached textures are released first, before the base fixture takes down its own part.
        TextureCache::ReleaseAll();
        RemoteFixture::TearDown();
    }
    // Tests keep the address of the returned item while they add further ones, so Items.Create
    // must not move items it has already handed out.
    app::ModContentData& AddMod(const std::string& icon) {
        app::ModContentData& item = C->Items.Create();
        item.UrlPathIcon = C->Items.KeepText(icon);
        C->Items.ModsList.push_back(&item);
        return item;
    }
    // Both callbacks capture by value, so the vector may be a temporary. The cards themselves are
    // held as plain pointers and must live as long as frames run.
    void ShowGroup(int group, std::vector<app::IconCard*> cards) {
        C->ShownCards.CurrentGroupId = [group] { return group; };
        C->ShownCards.MainListCards = [cards] { return cards; };
    }
    void Frames(int n) { cards_test::SettledFrames(*Runtime, *Host, n); }

    // Both components belong to children of the scene root; the pointers are null before
    // StartScene and nothing here deletes them.
    app::Downloader* D = nullptr;
    SceneController* C = nullptr;
};

// Both files are on the server with contents that differ from the local copy, so a needless
// request for icons/here would show in the log and would also replace "old".
TEST_F(IconRefresh, LoadFileRequestsNothingWhenTheLocalCopyExists) {
    Storage.Served.Write("icons/here", "x");
    Storage.Served.Write("icons/away", "y");
    StartScene(true);
    engine::Files::WriteAllText(Local() + "icons/here", "old");
    C->LoadFile("icons/here", true);
    C->LoadFile("icons/away", true);
    ASSERT_TRUE(FramesUntil([&] { return engine::Files::Exists(Local() + "icons/away"); }));
    // Goes on until nothing is pending, so that a late second request would be in the log before
    // it is read.
    FramesUntil([&] { return Runtime->IsIdle(); });
    const auto requests = LoggedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].dump().find("icons/away"), std::string::npos);
    EXPECT_EQ(ReadFile(Local() + "icons/here"), "old");
}

TEST_F(IconRefresh, AnIconDownloadEndIsHandledOnceAndLeavesNoUnownedTexture) {
    StartScene(false);
    cards_test::WriteIcon("icons/a");
    // Two items share the icon: the second load returns a copy that nobody keeps.
    CountingCard first, second, other;
    first.Item = &AddMod("icons/a");
    second.Item = &AddMod("icons/a");
    other.Item = &AddMod("icons/b");
    ShowGroup(0, {&first, &second, &other});
    // Taken before the load, so the later checks count just the textures this test adds, whatever
    // the scene already holds.
    const size_t live = engine::TextureRegistry::LiveCount();

    C->OnDownloaderDownloadEnd(Local() + "icons/a", "icons/a", true, false);
    // Thirty frames are half a second of virtual time, which gives both loads and the refresh room
    // to finish.
    Frames(30);
    EXPECT_TRUE(TextureCache::Contains("icons/a"));
    // Two items mean two loads of one path. The cache keeps the first result and the second has to
    // be destroyed, so the count rises by one and not by two.
    EXPECT_EQ(engine::TextureRegistry::LiveCount(), live + 1);
    EXPECT_EQ(first.Refreshes, 1);
    EXPECT_EQ(second.Refreshes, 1);
    EXPECT_EQ(other.Refreshes, 0);

    // The local path was recorded by the first call, so the same end reported again neither loads
    // nor refreshes anything.
    C->OnDownloaderDownloadEnd(Local() + "icons/a", "icons/a", true, false);
    Frames(30);
    EXPECT_EQ(first.Refreshes, 1);
    EXPECT_EQ(engine::TextureRegistry::LiveCount(), live + 1);
}

TEST_F(IconRefresh, CardsOfOneItemDownloadItsMissingIconOnceAndBothShowIt) {
    // A 64 x 64 ETC2 RGB picture takes half a byte per pixel: 64 * 64 / 2 = 2048 bytes.
    const std::vector<uint8_t> icon = engine::ReadyTextureFile::Build(std::vector<uint8_t>(2048, 7), 64, 64);
    Storage.Served.Write("icons/d", std::string(icon.begin(), icon.end()));
    StartScene(true);
    // The cards are not handed a controller, so the static instance is set before the first one is
    // built.
    SceneController::Instance = C;
    // Joins the real downloader to the controller: the end of the download runs
    // OnDownloaderDownloadEnd, which loads the file and refreshes the cards of the shown group.
    engine::Connection landed = D->DownloadEndHandler.Subscribe(
        [this](std::string local, std::string path, bool isIcon, bool toGallery) {
            C->OnDownloaderDownloadEnd(local, path, isIcon, toGallery);
        });
    engine::ui::UiSystem::Of(Runtime->GetScene()).SetScreenSize(1080, 1920);
    engine::GameObject& canvas = engine::ui::CreateCanvas(Runtime->GetScene().Root(), "Canvas");
    app::ModContentData& item = AddMod("icons/d");
    std::vector<app::ModAllData*> cards;
    for (int i = 0; i < 2; ++i) {
        app::ModAllData& card = app::cards::BuildModCard(canvas);
        // The item has to be in place first, because InitMod and TrySetImage both work on it.
        card.ThisModContentData = &item;
        card.InitMod();
        card.TrySetImage();
        cards.push_back(&card);
    }
    // No frame has run since the cards asked for their icon, so the group is known before the test
    // starts waiting for the download.
    ShowGroup(0, {cards[0], cards[1]});
    ASSERT_TRUE(FramesUntil([&] { return cards[0]->IconLoaded && cards[1]->IconLoaded; }));
    // Both cards asked for the same missing file, yet the server saw a single request.
    EXPECT_EQ(LoggedRequests().size(), 1u);
    EXPECT_TRUE(item.GetLoadingState("icons/d"));
    EXPECT_TRUE(cards[0]->iconRawMod->GetTexture() == TextureCache::Get("icons/d"));
    EXPECT_TRUE(cards[1]->iconRawMod->GetTexture() == TextureCache::Get("icons/d"));
}

TEST_F(IconRefresh, WithoutAShownGroupTheRefreshEndsWithoutEffect) {
    StartScene(false);
    cards_test::WriteIcon("icons/a");
    CountingCard card;
    card.Item = &AddMod("icons/a");
    ShowGroup(5, {&card});  // a group without a list
    C->OnDownloaderDownloadEnd(Local() + "icons/a", "icons/a", true, false);
    Frames(30);
    // The file is on disk and the card's item matches it, so the missing list alone stops the
    // work, and it does so before anything is loaded.
    EXPECT_FALSE(TextureCache::Contains("icons/a"));
    EXPECT_EQ(card.Refreshes, 0);
}

TEST_F(IconRefresh, AnExportDownloadShowsTheGalleryMessageForTwoSecondsAndHidesTheBusyIndicator) {
    StartScene(false);
    engine::GameObject& root = Runtime->GetScene().Root();
    engine::GameObject& message = root.CreateChild("Saved");
    message.SetActive(false);
    engine::GameObject& busy = root.CreateChild("Busy");
    C->messageSkinSavedInGallery = engine::Ref<engine::GameObject>(&message);
    C->loadingScreenSource = engine::Ref<app::LoadingScreenSource>(&busy.AddComponent<app::LoadingScreenSource>());
    for (bool isIcon : {false, true}) {
        // Set again on each pass. With isIcon true the call therefore meets an end that was
        // already handled, and it must still show the message and hide the busy indicator.
        C->AlreadyLoadIcon = {Local() + "skins/s.png"};  // an icon end already handled
        busy.SetActive(true);
        C->OnDownloaderDownloadEnd(Local() + "skins/s.png", "skins/s.png", isIcon, true);
        EXPECT_TRUE(message.ActiveSelf());
        EXPECT_FALSE(busy.ActiveSelf());
        // The two checks enclose the two seconds: still shown at 1.9 s, hidden by 2.1 s.
        Host->RunSeconds(1.9);
        EXPECT_TRUE(message.ActiveSelf());
        Host->RunSeconds(0.2);
        EXPECT_FALSE(message.ActiveSelf());
    }
}

TEST_F(IconRefresh, ARandomSkinIsNoneWithoutSkinsAndOneOfThemOtherwise) {
    StartScene(false);
    EXPECT_EQ(C->GetRandomSkins(), nullptr);
    app::ModContentData& a = C->Items.Create();
    app::ModContentData& b = C->Items.Create();
    C->Items.SkinsList = {&a, &b};
    // Twenty draws check that the result comes from the list; they do not demand that both skins
    // turn up.
    for (int i = 0; i < 20; ++i) {
        app::ModContentData* skin = C->GetRandomSkins();
        EXPECT_TRUE(skin == &a || skin == &b);
    }
    // The list itself is returned by address, not a copy. An id without a list gives null, which
    // callers have to expect.
    EXPECT_EQ(C->WitchListNeedById(2), &C->Items.SkinsList);
    EXPECT_EQ(C->WitchListNeedById(3), nullptr);
}

}  // namespace
