// Texture lifetime, pixel access, conversion and the drawing copy.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureRegistry.h"

using namespace engine;

TEST(GfxTexture, CreateChecksSizesAndDestroyReachesEveryRef) {
    EXPECT_THROW(Texture::Create(0, 4, TextureFormat::RGBA32), std::invalid_argument);
    EXPECT_THROW(Texture::Create(4, 16385, TextureFormat::RGB24), std::invalid_argument);
    // Counts are compared with this start value, so textures still alive from elsewhere in the
    // process do not matter.
    const size_t before = TextureRegistry::LiveCount();
    Ref<Texture> a = Texture::Create(64, 64, TextureFormat::ETC2_RGB);
    Ref<Texture> copy = a;
    EXPECT_EQ(a->RawData().size(), 2048u);
    EXPECT_EQ(TextureRegistry::LiveCount(), before + 1);
    Texture::Destroy(a);
    // Destroying through one ref makes the other test false as well, and a call through it throws
    // MissingObject.
    EXPECT_FALSE(copy);
    EXPECT_THROW(copy->Width(), MissingObject);
    EXPECT_EQ(TextureRegistry::LiveCount(), before);
    Texture::Destroy(copy);  // a second destroy is harmless
}

TEST(GfxTexture, PixelBlocksOutsideAreRejectedWhole) {
    Ref<Texture> t = Texture::Create(4, 4, TextureFormat::RGBA32);
    std::vector<Color32> block(4, Color32{9, 9, 9, 9});
    // The block covers (3, 3) to (4, 4), so just one of its four pixels is inside. The throw must
    // come before any write, which is why the whole texture is then compared with zero.
    EXPECT_THROW(t->SetPixels32(3, 3, 2, 2, block), TextureError);
    for (const Color32& c : t->GetPixels32()) EXPECT_EQ(c, Color32{});
    t->SetPixels32(2, 2, 2, 2, block);
    // The index is row * width + column: 3 * 4 + 3 = 15, the last pixel.
    EXPECT_EQ(t->GetPixels32()[3 * 4 + 3], (Color32{9, 9, 9, 9}));
    EXPECT_THROW(t->GetPixels32(-1, 0, 2, 2), TextureError);
    // get_pixel wraps outside the texture by default.
    EXPECT_FLOAT_EQ(t->GetPixel(7, 7).r, 9 / 255.0f);
    Texture::Destroy(t);
}

TEST(GfxTexture, RawDataLoadNeedsTheWholePayload) {
    Ref<Texture> t = Texture::Create(64, 64, TextureFormat::ETC2_RGBA8);
    // One byte short of the payload: ETC2_RGBA8 takes one byte per pixel, 64 * 64 = 4,096.
    std::vector<uint8_t> bytes(4095, 1);
    EXPECT_THROW(t->LoadRawTextureData(bytes.data(), bytes.size()), TextureError);
    bytes.resize(4104, 2);  // the trailer beyond the payload is ignored
    t->LoadRawTextureData(bytes.data(), bytes.size());
    EXPECT_EQ(t->RawData().size(), 4096u);
    Texture::Destroy(t);
}

TEST(GfxTexture, CompressCropAndDrawingCopyFollowTheContents) {
    Ref<Texture> t = Texture::Create(10, 9, TextureFormat::RGB24);
    t->SetPixel(0, 0, Color(1, 0, 0));
    t->SetPixel(9, 8, Color(0, 0, 1));
    // Neither 10 nor 9 is a multiple of 4, so compression is refused. The crop to 8 x 8 keeps the
    // red pixel at (0, 0) and cuts off the blue one at (9, 8).
    EXPECT_THROW(t->Compress(), TextureError);
    t->CropLowerLeft(8, 8);
    EXPECT_EQ(t->Width(), 8);
    EXPECT_FLOAT_EQ(t->GetPixel(0, 0).r, 1.0f);

    const uint64_t v = t->Version();
    t->Compress();
    EXPECT_EQ(t->Format(), TextureFormat::ETC2_RGB);
    EXPECT_EQ(t->RawData().size(), 32u);
    EXPECT_GT(t->Version(), v);
    EXPECT_THROW(t->SetPixel(0, 0, Color::Black()), TextureError);

    // Just the payload is held until DrawingPixels makes its RGBA copy, which adds 8 * 8 * 4 = 256
    // bytes.
    EXPECT_EQ(t->HeldBytes(), 32u);
    // This refers to the texture's own copy, so it is read before Reinitialize drops that copy.
    const auto& drawn = t->DrawingPixels();
    EXPECT_EQ(drawn.size(), 8u * 8u * 4u);
    EXPECT_GT(drawn[0], 200);  // the red corner survives compression
    EXPECT_EQ(t->HeldBytes(), 32u + 256u);
    t->Reinitialize(4, 4, TextureFormat::RGBA32);
    EXPECT_EQ(t->HeldBytes(), 64u);  // the drawing copy went with the change
    Texture::Destroy(t);
}

TEST(GfxTexture, DecodedImagesAreStoredBottomRowFirst) {
    // A row is 2 * 4 = 8 bytes, so the bottom row starts at byte 16. Its red under alpha 0 checks
    // that decoding keeps colour where nothing shows.
    std::vector<uint8_t> rgba(2 * 3 * 4, 0);
    rgba[3] = rgba[7] = 255;           // top row: opaque black
    rgba[2 * 2 * 4] = 255;             // bottom-left: red, alpha 0
    auto png = gfxtest::Png(rgba, 2, 3);
    // Starts as 1 x 1 ETC2_RGB to show that decoding replaces both the size and the format.
    Ref<Texture> t = Texture::Create(1, 1, TextureFormat::ETC2_RGB);
    ASSERT_TRUE(Texture::DecodeImage(*t, png));
    EXPECT_EQ(t->Format(), TextureFormat::RGBA32);
    EXPECT_EQ(t->Height(), 3);
    EXPECT_EQ(t->GetPixels32()[0], (Color32{255, 0, 0, 0}));
    EXPECT_EQ(t->GetPixels32()[2 * 2].a, 255);
    // And back out through PNG, top row first again.
    auto again = t->EncodeToPng();
    Ref<Texture> u = Texture::Create(1, 1, TextureFormat::RGB24);
    ASSERT_TRUE(Texture::DecodeImage(*u, again));
    EXPECT_EQ(u->GetPixels32(), t->GetPixels32());
    // Alpha goes without blending: the fully transparent red pixel becomes opaque red.
    t->DropAlpha();
    EXPECT_EQ(t->Format(), TextureFormat::RGB24);
    EXPECT_EQ(t->GetPixels32()[0], (Color32{255, 0, 0, 255}));

    auto jpeg = gfxtest::Jpeg(16, 8);
    ASSERT_TRUE(Texture::DecodeImage(*u, jpeg));
    EXPECT_EQ(u->Format(), TextureFormat::RGB24);
    EXPECT_EQ(u->Width(), 16);
    Texture::Destroy(t);
    Texture::Destroy(u);
}
