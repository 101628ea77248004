/*
 * Tests files by their content and answers with a text: empty means nothing was found wrong,
 * anything else is the reason. Each check runs from the cheapest test to the dearest and stops at
 * the first problem. SetAside takes such a reason only to log it beside the rename.
 */
#include "app/packs/HandOverCheck.h"

#include "engine/core/Log.h"
#include "engine/gfx/PngCodec.h"
#include "engine/io/Files.h"
#include "engine/zip/ZipReader.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace app {

std::string HandOverCheck::ArchiveProblem(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return "there is no file at " + path.string();
    std::string error;
    // No value means the archive could not be read, with the reason in error; an empty list is a
    // readable archive without entries.
    const auto names = engine::ZipReader::EntryNames(path, error);
    if (!names) return path.filename().string() + " is not a ZIP archive (" + error + ")";
    if (names->empty()) return path.filename().string() + " is an empty archive";
    // The whole entry name is compared, so sub/manifest.json does not count as a manifest at the
    // root.
    if (path.extension() == ".mcpack" && std::find(names->begin(), names->end(), "manifest.json") == names->end())
        return path.filename().string() + " has no manifest.json at its root";
    return {};
}

bool HandOverCheck::IsSkinSize(int width, int height) {
    return (width == 64 && (height == 64 || height == 32)) || (width == 128 && height == 128);
}

std::string HandOverCheck::SkinProblem(const fs::path& path) {
    engine::Bytes bytes;
    try {
        bytes = engine::Files::ReadAllBytes(path);
    } catch (const std::exception& e) {
        // A read failure becomes the answer, so the caller handles it like any other problem.
        return e.what();
    }
    if (!engine::PngCodec::LooksLikePng(bytes.data(), bytes.size())) return path.filename().string() + " is not a PNG";
    const engine::DecodeResult decoded = engine::PngCodec::Decode(bytes.data(), bytes.size());
    if (!decoded.Ok) return path.filename().string() + " does not decode: " + decoded.Error;
    // The size is looked at only after a successful decode; 32x64 and 128x64 are refused, as width
    // and height are tested as a pair.
    if (!IsSkinSize(decoded.Image.Width, decoded.Image.Height))
        return path.filename().string() + " is " + std::to_string(decoded.Image.Width) + "x" +
               std::to_string(decoded.Image.Height) + ", not a skin size (64x64, 64x32, 128x128)";
    return {};
}

bool HandOverCheck::SetAside(const fs::path& path, const std::string& problem) {
    fs::path aside = path;
    // Appends to the name itself: face.png becomes face.png.damaged in the same folder, whereas /=
    // would make a path below the file.
    aside += ".damaged";
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        engine::Log::Error("A damaged cached file could not be set aside ({}): {}", problem, ec.message());
        return false;
    }
    engine::Log::Warning("Set aside a damaged cached file as {} ({}); it will be downloaded again", aside.string(), problem);
    return true;
}

}  // namespace app
