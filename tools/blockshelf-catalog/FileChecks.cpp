/*
 * Examines one local file according to the use the catalog makes of it and returns the problems
 * found, an empty list meaning none. Check first compares the size with the cap for that kind,
 * then passes the file to the test for packs, JSON, ready textures or ordinary pictures. The
 * helpers add to one shared list and return early once a problem leaves nothing further to test.
 * Images and JSON are read whole into memory, while packs are opened through libzip, which reads
 * single entries.
 */
#include "tools/blockshelf-catalog/FileChecks.h"

#include <zip.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/gfx/Etc2Encoder.h"
#include "engine/gfx/ImageLimits.h"
#include "engine/gfx/JpegCodec.h"
#include "engine/gfx/PngCodec.h"
#include "engine/gfx/ReadyTextureFile.h"

namespace catalog_tool {

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Size(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

// A ready texture is its payload followed by 8 bytes: width, then height, 4 bytes each. The length
// test comes first because the offsets below are counted back from the end and would point before
// the data in a shorter file.
void CheckTexture(const std::vector<uint8_t>& bytes, std::vector<FileProblem>& out) {
    if (bytes.size() < 8) {
        out.push_back({"image-undecodable", Severity::Error, "a ready texture needs at least its 8-byte size trailer"});
        return;
    }
    int w = engine::ReadyTextureFile::ReadSide(bytes.data() + bytes.size() - 8);
    int h = engine::ReadyTextureFile::ReadSide(bytes.data() + bytes.size() - 4);
    // The sides come from the file, so they must pass the limits before a payload size is worked
    // out from them. A negative side would turn into a very large number in the cast.
    if (!engine::ImageSizeAllowed(uint64_t(w), uint64_t(h))) {
        out.push_back({"image-too-large", Severity::Error, "the texture's " + Size(w, h) + " passes the app's size limits"});
        return;
    }
    size_t payload = bytes.size() - 8;
    // The payload must match one of the two sizes PayloadSize can give exactly; a byte too many
    // fails like a byte too few.
    if (payload != engine::Etc2Encoder::PayloadSize(w, h, false) && payload != engine::Etc2Encoder::PayloadSize(w, h, true))
        out.push_back({"image-undecodable", Severity::Error,
                       "the payload of " + std::to_string(payload) + " bytes does not fit a " + Size(w, h) + " ETC2 texture"});
}

/// Decodes a PNG or JPEG; fills w and h, or adds the finding and returns false.
bool Decode(const std::vector<uint8_t>& bytes, bool pngOnly, int& w, int& h, std::vector<FileProblem>& out) {
    engine::DecodeResult result;
    // The first bytes decide the format, not the file's extension, so a JPEG named .png still
    // decodes unless pngOnly is set.
    if (engine::PngCodec::LooksLikePng(bytes.data(), bytes.size())) {
        result = engine::PngCodec::Decode(bytes.data(), bytes.size());
    } else if (!pngOnly && engine::JpegCodec::LooksLikeJpeg(bytes.data(), bytes.size())) {
        result = engine::JpegCodec::Decode(bytes.data(), bytes.size());
    } else {
        out.push_back({"image-undecodable", Severity::Error, pngOnly ? "not a PNG picture" : "neither a PNG nor a JPEG picture"});
        return false;
    }
    if (!result.Ok) {
        out.push_back({"image-undecodable", Severity::Error, "the picture does not decode: " + result.Error});
        return false;
    }
    w = result.Image.Width;
    h = result.Image.Height;
    return true;
}

// Takes the text by value because the byte-order mark is cut from it. With the mark reported and
// removed, the remaining checks still run, so one pass can show several problems.
void CheckManifest(const std::string& name, std::string text, std::vector<FileProblem>& out) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        out.push_back({"pack-bom", Severity::Error, name + " starts with a byte-order mark, which the game does not read"});
        text.erase(0, 3);
    }
    nlohmann::json manifest = nlohmann::json::parse(text, nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object()) {
        out.push_back({"pack-no-manifest", Severity::Error, name + " is not a JSON object"});
        return;
    }
    const nlohmann::json* header = manifest.contains("header") ? &manifest["header"] : nullptr;
    // Each test guards the next: contains and the uuid lookup are reached only when header is an
    // object.
    if (!header || !header->is_object() || !header->contains("uuid") || !(*header)["uuid"].is_string()) {
        out.push_back({"pack-no-manifest", Severity::Error, name + " has no header uuid"});
        return;
    }
    std::string headerUuid = (*header)["uuid"].get<std::string>();
    // A manifest without a list of modules is not reported; there is just nothing to compare with
    // the header.
    if (!manifest.contains("modules") || !manifest["modules"].is_array()) return;
    // A module without a uuid yields null, which never equals the header's text. Each module that
    // does match adds its own finding.
    for (const auto& module : manifest["modules"])
        if (module.is_object() && module.value("uuid", nlohmann::json()) == headerUuid)
            out.push_back({"pack-same-uuid", Severity::Error, name + ": a module has the header's uuid " + headerUuid});
}

void CheckPack(const fs::path& file, std::vector<FileProblem>& out) {
    int error = 0;
    // zip_discard closes the archive without writing anything, and unique_ptr runs it on every way
    // out. ZIP_CHECKCONS makes the open itself fail on an inconsistent archive.
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error), zip_discard);
    if (!archive) {
        out.push_back({"pack-not-zip", Severity::Error, "the pack is not a valid ZIP archive"});
        return;
    }
    // Maps entry names to their index in the archive. If a name occurs twice, the later index
    // replaces the earlier.
    std::map<std::string, zip_uint64_t> entries;
    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(archive.get(), zip_uint64_t(i), 0)) entries[name] = zip_uint64_t(i);
    auto read = [&](const std::string& name) {
        std::string text;
        zip_stat_t stat;
        // Entries over 16 MiB (16 << 20 = 16777216 bytes) are not unpacked. This and the other
        // failures return an empty text, which CheckManifest then reports as not being a JSON
        // object.
        if (zip_stat_index(archive.get(), entries[name], 0, &stat) != 0 || stat.size > (16u << 20)) return text;
        zip_file_t* entry = zip_fopen_index(archive.get(), entries[name], 0);
        if (!entry) return text;
        text.resize(size_t(stat.size));
        zip_int64_t got = zip_fread(entry, text.data(), stat.size);
        zip_fclose(entry);
        // Cuts the text to what was really read; a negative count is an error and leaves it empty.
        text.resize(got < 0 ? 0 : size_t(got));
        return text;
    };
    std::vector<std::string> manifests;
    if (file.extension() == ".mcaddon") {
        // An addon is packs side by side: each top folder holds a pack with its manifest at
        // its root, or the addon holds pack archives.
        std::set<std::string> folders;
        bool archives = false;
        // "Fox/manifest.json" gives the folder "Fox". Archives count only at the top level, and a
        // name must be longer than 7 characters, so a bare ".mcpack" is not one.
        for (const auto& [name, index] : entries) {
            auto slash = name.find('/');
            if (slash != std::string::npos) folders.insert(name.substr(0, slash));
            else if (name.size() > 7 && (name.ends_with(".mcpack") || name.ends_with(".mcworld"))) archives = true;
        }
        for (const auto& folder : folders) {
            if (entries.count(folder + "/manifest.json")) manifests.push_back(folder + "/manifest.json");
            else out.push_back({"pack-no-manifest", Severity::Error, "the addon's pack " + folder + "/ lacks manifest.json at its root"});
        }
        // Folders have been judged one by one above, so this covers only an addon without any.
        // Pack archives at the top level satisfy it, and they are not opened here.
        if (folders.empty() && !archives)
            out.push_back({"pack-no-manifest", Severity::Error, "the addon holds no pack with a manifest.json"});
    } else if (entries.count("manifest.json")) {
        manifests.push_back("manifest.json");
    } else {
        out.push_back({"pack-no-manifest", Severity::Error, "the pack lacks manifest.json at its root"});
    }
    for (const auto& name : manifests) CheckManifest(name, read(name), out);
}

}  // namespace

std::vector<FileProblem> FileChecks::Check(const fs::path& file, FileKind kind, const FileLimits& limits) {
    std::vector<FileProblem> out;
    std::error_code ec;
    uint64_t size = fs::file_size(file, ec);
    if (ec) {
        out.push_back({"missing-file", Severity::Error, "the file cannot be read"});
        return out;
    }
    bool image = kind == FileKind::Texture || kind == FileKind::Wallpaper || kind == FileKind::Skin || kind == FileKind::Picture;
    // Packs and JSON have caps of their own; the other kinds share the image cap. A file of
    // exactly the cap passes.
    uint64_t cap = kind == FileKind::Pack ? limits.MaxFileBytes : kind == FileKind::Json ? limits.MaxJsonBytes : limits.MaxImageBytes;
    if (size > cap) {
        out.push_back({image ? "image-too-large" : "file-too-large", Severity::Error,
                       "its " + std::to_string(size) + " bytes pass the app's download cap of " + std::to_string(cap)});
        return out;
    }
    if (kind == FileKind::Pack) {
        CheckPack(file, out);
        return out;
    }
    std::vector<uint8_t> bytes = ReadBytes(file);
    if (kind == FileKind::Json) {
        // Only the syntax is tested, so a valid file may hold any JSON value.
        nlohmann::json value = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (value.is_discarded()) out.push_back({"json-invalid", Severity::Error, "the file is not valid JSON"});
        return out;
    }
    // Ready textures leave here because they hold ETC2 data with a size trailer, which Decode
    // would refuse as neither PNG nor JPEG.
    if (kind == FileKind::Texture) {
        CheckTexture(bytes, out);
        return out;
    }
    int w = 0, h = 0;
    // Only skins are held to PNG. A plain picture has no size rule, so for it a successful decode
    // is the whole check.
    if (!Decode(bytes, kind == FileKind::Skin, w, h, out)) return out;
    if (kind == FileKind::Skin && !((w == 64 && h == 64) || (w == 64 && h == 32) || (w == 128 && h == 128)))
        out.push_back({"skin-size", Severity::Error, "the skin is " + Size(w, h) + "; the game takes 64 x 64, 64 x 32 or 128 x 128"});
    // Integer division drops the remainder: a 1081 x 1922 picture is kept as 1080 x 1920. The
    // picture remains usable, so this is a warning.
    if (kind == FileKind::Wallpaper && (w % 4 != 0 || h % 4 != 0))
        out.push_back({"image-crop", Severity::Warning,
                       "the app keeps " + Size(w / 4 * 4, h / 4 * 4) + " of the " + Size(w, h) + " picture (sides cut to multiples of 4)"});
    return out;
}

}  // namespace catalog_tool
