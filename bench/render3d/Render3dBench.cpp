// The player model (inner body and overlay) drawn by the software rasterizer into a
// phone-sized target, and ray casts against its colliders, as the skin maker uses them.
#include "app/skinmodel/DefaultSkins.h"
#include "app/skinmodel/PlayerModel.h"
#include "app/skinmodel/SkinMaterials.h"
#include "app/skinmodel/SkinModelPreview.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render3d/Camera.h"
#include "engine/render3d/MeshRenderer.h"
#include "engine/render3d/Physics.h"
#include "engine/render3d/RenderTarget.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace app::SkinMaker;
using engine::Quaternion;

// Owns a runtime with its own scratch data folder and the scene built in it. Stage, Model and
// Camera are plain pointers to objects in that runtime's scene, so they are valid only until
// Runtime is reset.
struct ModelStage {
    std::filesystem::path Dir;
    std::unique_ptr<engine::Runtime> Runtime;
    engine::GameObject* Stage = nullptr;
    engine::GameObject* Model = nullptr;
    engine::render3d::Camera* Camera = nullptr;
    engine::Ref<engine::Texture> Skin;

    ModelStage(bool slim, bool hiddenOuter) {
        std::string pattern = (std::filesystem::temp_directory_path() / "bs-bench-3d-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's, so it needs the string's own writable
        // buffer rather than a literal.
        Dir = mkdtemp(pattern.data());
        engine::RuntimeOptions options;
        options.DataFolder = Dir;
        options.OpenLogFile = false;
        Runtime = std::make_unique<engine::Runtime>(std::move(options));
        Stage = &Runtime->GetScene().Root().CreateChild("Stage");
        engine::GameObject& cam = Stage->CreateChild("Camera");
        // Distance and field of view are the preview's own constants, so a change to the preview's
        // framing changes what is measured here too.
        cam.SetLocalPosition({0, 0, -PREVIEW_CAMERA_DISTANCE});
        Camera = &cam.AddComponent<engine::render3d::Camera>();
        Camera->SetFieldOfView(PREVIEW_FIELD_OF_VIEW);
        Skin = GenerateDefaultSkin(slim ? DefaultSkin::Gardener : DefaultSkin::Explorer);
        Model = &CreatePlayerModel(*Stage, {"Model", slim, Skin});
        // A three-quarter view: front, one side and the top all show.
        Model->SetLocalRotation(Quaternion::AxisAngle(35, {0, 1, 0}) * Quaternion::AxisAngle(-20, {1, 0, 0}));
        // The second mesh renderer found under the model is taken to be the overlay. The index
        // depends on the order in which CreatePlayerModel builds the layers, so reordering them
        // would hide the body instead. The replacement material needs the skin set again, as it is
        // a new material.
        if (hiddenOuter) {
            auto hidden = MakeHiddenMaterial();
            hidden->SetMainTexture(Skin);
            Model->GetComponentsInChildren<engine::render3d::MeshRenderer>()[1]->SetSharedMaterial(hidden);
        }
    }
    // The skin is destroyed while the runtime still exists, and the folder goes last, once nothing
    // in the runtime can be using it. The error_code overload keeps a failed removal from throwing
    // out of the destructor.
    ~ModelStage() {
        engine::Texture::Destroy(Skin);
        Runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
    }
};

// Stage and target are built once, outside the timed loop, so an iteration costs only the draw
// into a target that is reused from frame to frame.
void RenderModel(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    ModelStage stage(false, state.range(2) != 0);
    engine::render3d::RenderTarget target(w, h);
    for (auto _ : state) {
        stage.Camera->Render(target);
        benchmark::DoNotOptimize(target.ColorData());
    }
    // Both counters describe the last frame alone. Nothing moves between frames, so they are not
    // summed or averaged over the iterations.
    state.counters["pixels"] = static_cast<double>(stage.Camera->LastRaster().PixelsWritten());
    state.counters["triangles"] = stage.Camera->LastRaster().TrianglesDrawn();
}
// Arguments: width, height, outer layer hidden (alpha-blended) instead of shown.
BENCHMARK(RenderModel)->Args({540, 960, 0})->Args({540, 960, 1})->Args({1080, 1920, 0})->Args({1080, 1920, 1})->Unit(benchmark::kMillisecond);

// What the view does on a change: render, copy into its texture, upload.
void RenderIntoTexture(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    ModelStage stage(false, false);
    engine::render3d::RenderTarget target(w, h);
    engine::Ref<engine::Texture> tex = engine::Texture::Create(w, h, engine::TextureFormat::RGBA32);
    for (auto _ : state) {
        stage.Camera->Render(target);
        target.ReadPixels(*tex);
        tex->Apply();
    }
    // The texture is destroyed by hand here because the stage, and with it the runtime, lives
    // until the function returns.
    engine::Texture::Destroy(tex);
}
BENCHMARK(RenderIntoTexture)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// A ray through the middle of the body against both layers' colliders.
void RaycastModel(benchmark::State& state) {
    ModelStage stage(state.range(0) != 0, false);
    // The point is given for a 540 x 960 screen: x = 270 is the exact middle, and y = 500 lies 20
    // pixels from the middle at 480. The ray is computed once, so the loop times the cast alone.
    engine::render3d::Ray ray = stage.Camera->ScreenPointToRay({270, 500}, 540, 960);
    int hits = 0;
    for (auto _ : state) {
        auto hit = engine::render3d::Raycast(*stage.Stage, ray);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    // A ray that misses would still yield a plausible time, so a run without a single hit is
    // reported as an error. This catches changes to the model's pose or the camera that move the
    // body off the ray.
    if (hits == 0) state.SkipWithError("the ray missed the model");
}
BENCHMARK(RaycastModel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
