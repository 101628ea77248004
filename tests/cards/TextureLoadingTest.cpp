// The two local loaders and the cache: ready-texture files read without decoding,
// wallpapers decoded, cropped and compressed, results kept only by the cache.
#include <gtest/gtest.h>

#include "CardsSupport.h"
#include "engine/gfx/TextureRegistry.h"
#include "tests/gfx/Fixtures.h"

using app::LoadTextures;
using app::TextureCache;
using engine::Ref;
using engine::Texture;
using engine::TextureFormat;

namespace {

// Gives every test its own runtime and forgets the static caches. The reset matters for the broken
// marks too, since they last for the whole run and would otherwise block a path in a later test.
struct Loading : ::testing::Test {
    testing_support::TestRuntime Rt;
    void SetUp() override {
        cards_test::ResetCaches();
        engine::Files::CreateDirectory(app::Local::Path() + "icons");
    }
    void TearDown() override { TextureCache::ReleaseAll(); }

    // For loads that are expected to end without a fault; an empty Ref then means that no texture
    // was made. Tests that expect a fault keep the task and ask IsFaulted.
    Ref<Texture> LoadLocal(const std::string& path) {
        engine::Task<Ref<Texture>> task = LoadTextures::LoadLocalTexture(path);
        EXPECT_TRUE(cards_test::Await(*Rt.Host, task));
        return task.Result();
    }
    Ref<Texture> LoadWallpaper(const std::string& path) {
        engine::Task<Ref<Texture>> task = LoadTextures::LoadWallpaper(path);
        EXPECT_TRUE(cards_test::Await(*Rt.Host, task));
        return task.Result();
    }
};

TEST_F(Loading, ReadyTextureFilesTakeTheirFormatFromThePayloadSize) {
    struct Case {
        size_t payload;
        int32_t w, h;
        int width, height;
        TextureFormat format;
    };
    // The header holds just the size, so the format follows from the payload. ETC2 stores blocks
    // of 4 x 4 pixels, 8 bytes each for RGB and 16 for RGBA8. For 64 x 64 that is 256 blocks,
    // hence 2048 or 4096 bytes. At 1 x 64 a column of 16 blocks makes 256 bytes, and at 1 x 1 a
    // single block makes 16.
    const Case cases[] = {
        {2048, 64, 64, 64, 64, TextureFormat::ETC2_RGB},    // 2,056-byte file
        {4096, 64, 64, 64, 64, TextureFormat::ETC2_RGBA8},  // 4,104-byte file
        {256, 0, 64, 1, 64, TextureFormat::ETC2_RGBA8},     // width 0 reads as 1
        {16, -5, 1, 1, 1, TextureFormat::ETC2_RGBA8},       // negative reads as 1
    };
    int i = 0;
    for (const Case& c : cases) {
        // A new path for every case, so no case meets a texture cached by the one before.
        const std::string path = "icons/case" + std::to_string(i++);
        cards_test::WriteReady(path, c.payload, c.w, c.h);
        Ref<Texture> texture = LoadLocal(path);
        ASSERT_TRUE(texture) << path;
        EXPECT_EQ(texture->Width(), c.width) << path;
        EXPECT_EQ(texture->Height(), c.height) << path;
        EXPECT_EQ(texture->Format(), c.format) << path;
        EXPECT_TRUE(TextureCache::Get(path) == texture) << path;
    }
}

TEST_F(Loading, ASecondLoadOfACachedPathReturnsANewTextureAndLeavesTheCachedOne) {
    cards_test::WriteIcon("icons/a");
    Ref<Texture> first = LoadLocal("icons/a");
    Ref<Texture> second = LoadLocal("icons/a");
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(TextureCache::Get("icons/a") == first);
    // Only the cache keeps a result: the extra copy is destroyed, the cached one is not.
    TextureCache::DropResult("icons/a", second);
    // The same call leaves this one alive because the cache holds it under that path. Callers can
    // thus pass on any result without knowing whether it was the one that was kept.
    TextureCache::DropResult("icons/a", first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(first);
}

TEST_F(Loading, AMissingFileFaultsWithoutMarkingAndAShortOneIsBrokenForTheRun) {
    engine::Task<Ref<Texture>> missing = LoadTextures::LoadLocalTexture("icons/none");
    ASSERT_TRUE(cards_test::Await(*Rt.Host, missing));
    EXPECT_TRUE(missing.IsFaulted());
    // A missing file may still be downloaded, so its path stays open for another try.
    EXPECT_FALSE(LoadTextures::IsTextureBroken("icons/none"));

    // A 64 x 64 picture needs at least 2048 bytes, so 100 cannot fill it in either format.
    cards_test::WriteReady("icons/short", 100, 64, 64);
    const size_t live = engine::TextureRegistry::LiveCount();
    EXPECT_FALSE(LoadLocal("icons/short"));
    EXPECT_TRUE(LoadTextures::IsTextureBroken("icons/short"));
    cards_test::WriteIcon("icons/short");  // a good file now: still not loaded again
    EXPECT_FALSE(LoadLocal("icons/short"));
    // Neither refused load may leave a texture behind, not even a half-made one.
    EXPECT_EQ(engine::TextureRegistry::LiveCount(), live);
    EXPECT_FALSE(TextureCache::Contains("icons/short"));
}

TEST_F(Loading, UnsafePathsAreRefusedBeforeTheyReachTheFileSystem) {
    // The two loaders turn a path down in different ways: the local one faults its task, the
    // wallpaper one hands back an empty Ref.
    engine::Task<Ref<Texture>> local = LoadTextures::LoadLocalTexture("../outside");
    ASSERT_TRUE(cards_test::Await(*Rt.Host, local));
    EXPECT_TRUE(local.IsFaulted());
    EXPECT_FALSE(LoadWallpaper("/etc/hostname"));
}

TEST_F(Loading, AWallpaperIsCutToMultiplesOfFourAndCompressed) {
    engine::Files::CreateDirectory(app::Local::Path() + "wallpapers");
    // Neither side is a multiple of four: 1082 loses 2 pixels and 1923 loses 3, which gives 1080 x
    // 1920.
    engine::Files::WriteAllBytes(app::Local::Path() + "wallpapers/w.jpg", gfxtest::Jpeg(1082, 1923));
    const std::vector<uint8_t> rgba = gfxtest::PhotoLike(130, 66);
    engine::Files::WriteAllBytes(app::Local::Path() + "wallpapers/p.png", gfxtest::Png(rgba, 130, 66));

    Ref<Texture> jpeg = LoadWallpaper("wallpapers/w.jpg");
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->Width(), 1080);
    EXPECT_EQ(jpeg->Height(), 1920);
    // A JPEG has no alpha channel, so the smaller RGB format is enough; the PNG below carries
    // alpha and becomes RGBA8.
    EXPECT_EQ(jpeg->Format(), TextureFormat::ETC2_RGB);
    EXPECT_TRUE(TextureCache::Get("wallpapers/w.jpg") == jpeg);

    Ref<Texture> png = LoadWallpaper("wallpapers/p.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->Format(), TextureFormat::ETC2_RGBA8);
    // Same bytes as decoding, cropping and compressing the texture itself.
    Ref<Texture> reference = Texture::Create(4, 4, TextureFormat::RGBA32);
    // Decoding replaces the 4 x 4 placeholder size with that of the picture, 130 x 66.
    ASSERT_TRUE(Texture::DecodeImage(*reference, gfxtest::Png(rgba, 130, 66)));
    // Has to come before Compress, as ETC2 works on whole blocks of 4 x 4 pixels. The cut takes
    // 130 x 66 to 128 x 64.
    reference->CropLowerLeft(128, 64);
    reference->Compress();
    EXPECT_EQ(png->RawData(), reference->RawData());
    // This texture was never put into the cache, so ReleaseAll in TearDown would not reach it.
    Texture::Destroy(reference);

    // Unlike LoadLocalTexture, which makes a second texture for a cached path, this loader returns
    // nothing for one.
    EXPECT_FALSE(LoadWallpaper("wallpapers/w.jpg"));        // cached: none
    EXPECT_FALSE(LoadWallpaper("wallpapers/missing.jpg"));  // no file: none
}

TEST_F(Loading, ATextureInUseOnScreenOutlivesARelease) {
    cards_test::WriteIcon("icons/a");
    Ref<Texture> texture = LoadLocal("icons/a");
    {
        // Counts as one use of the path for as long as it lives, and Release refuses while the
        // count is above zero.
        app::TextureUse shown("icons/a");
        EXPECT_FALSE(TextureCache::Release("icons/a"));
        EXPECT_TRUE(texture);
        // A move hands the use over and does not add one, so the count stays at 1 and falls to 0
        // at the end of the block.
        app::TextureUse moved = std::move(shown);
        EXPECT_EQ(TextureCache::UseCount("icons/a"), 1);
    }
    EXPECT_EQ(TextureCache::UseCount("icons/a"), 0);
    EXPECT_TRUE(TextureCache::Release("icons/a"));
    EXPECT_FALSE(texture);
    EXPECT_FALSE(TextureCache::Contains("icons/a"));
}

}  // namespace
