/*
 * Builds a skin pack in a work folder, zips it into an archive beside that folder and deletes the
 * folder. CreateSkinFile checks the names first, since they become paths, then writes whatever the
 * folder lacks from the Make functions and passes it to ConvertToZipFile. The JSON structs become
 * text through ToJson, the outer ones calling the inner ones. An archive that already exists is
 * kept, and the work folder is deleted all the same.
 */
#include "app/packs/FileZipCreator.h"

#include "app/packs/PackFolders.h"
#include "app/packs/PackManifest.h"
#include "app/packs/PackNames.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/zip/ZipWriter.h"

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using engine::Files;
using Json = nlohmann::ordered_json;

namespace app {

// A braced list of pairs that each start with a string becomes a JSON object, and ordered_json
// keeps the keys in the order written here.
Json FileZipCreator::HeaderJson::ToJson() const { return Json{{"name", Name}, {"uuid", Uuid}, {"version", Version}}; }

Json FileZipCreator::ModuleJson::ToJson() const { return Json{{"type", Type}, {"uuid", Uuid}, {"version", Version}}; }

Json FileZipCreator::ManifestJson::ToJson() const {
    // Starts as an array because a default Json is null: an empty list would otherwise be written
    // as null instead of [].
    Json modules = Json::array();
    for (const auto& m : Modules) modules.push_back(m.ToJson());
    return Json{{"format_version", FormatVersion}, {"header", Header.ToJson()}, {"modules", modules}};
}

Json FileZipCreator::SkinJson::ToJson() const {
    return Json{{"localization_name", LocalizationName}, {"geometry", Geometry}, {"texture", Texture}, {"type", Type}};
}

Json FileZipCreator::SkinsJson::ToJson() const {
    Json skins = Json::array();
    for (const auto& s : Skins) skins.push_back(s.ToJson());
    return Json{{"skins", skins}, {"serialize_name", SerializeName}, {"localization_name", LocalizationName}};
}

FileZipCreator::FileZipCreator() : _root(PackFolders::DataRoot()) {}

FileZipCreator::FileZipCreator(fs::path root) : _root(std::move(root)) {}

FileZipCreator::ManifestJson FileZipCreator::MakeManifest(const std::string& packName) {
    return MakePackManifest<ManifestJson>(packName);
}

FileZipCreator::SkinsJson FileZipCreator::MakeSkins(const std::string& packName, const std::string& imageName) {
    SkinsJson skins;
    SkinJson skin;
    // Pack Foo with image face gives geometry.Foo.current and face.png; CreateSkinFile copies the
    // image under that same name, so the two must change together.
    skin.Geometry = "geometry." + packName + ".current";
    skin.Texture = imageName + ".png";
    skins.Skins.push_back(skin);
    skins.SerializeName = packName;
    skins.LocalizationName = packName;
    return skins;
}

// The second key ends in the default LocalizationName of SkinJson: pack Foo gives skinpack.Foo=Foo
// and skin.Foo.current=current, on two lines.
std::string FileZipCreator::MakeLocalization(const std::string& packName) {
    return "skinpack." + packName + "=" + packName + "\n" + "skin." + packName + ".current=current";
}

std::string FileZipCreator::CreateSkinFile(const std::string& pathToFile, const std::string& filePackName,
                                           const std::string& imageName) {
    PackNames::Require(filePackName, "Skin pack name");
    PackNames::Require(imageName, "Skin image name");
    // The name counts twice because the archive is called after the work folder plus the name: 124
    // bytes still fit (248 + 7 = 255), 125 do not.
    PackNames::RequireLength(filePackName + filePackName + ".mcpack", "Skin pack name");
    PackNames::RequireLength(imageName + ".png", "Skin image name");

    const fs::path packsRoot = _root / DIRECTORY_NAME_ROOT;
    const fs::path work = packsRoot / filePackName;
    Files::CreateDirectory(packsRoot);  // the root may be a link the user set up; work folders may not
    PackFolders::Ensure(work);
    PackFolders::Ensure(work / DIRECTORY_NAME_TEXTS);

    const ManifestJson manifest = MakeManifest(filePackName);
    const SkinsJson skins = MakeSkins(filePackName, imageName);

    const fs::path localization = work / DIRECTORY_NAME_TEXTS / FILE_NAME_LOCALIZATION;
    // Files already there are kept, so a resumed build keeps the UUIDs of its first manifest and
    // the fresh ones made above are dropped.
    if (!Files::Exists(localization)) Files::WriteAllText(localization, MakeLocalization(filePackName));
    if (!Files::Exists(work / FILE_NAME_MANIFEST)) Files::WriteAllText(work / FILE_NAME_MANIFEST, manifest.ToJson().dump());
    if (!Files::Exists(work / FILE_NAME_SKINS)) Files::WriteAllText(work / FILE_NAME_SKINS, skins.ToJson().dump());

    if (Files::Exists(pathToFile)) {
        // With no archive beside it, a work folder that already holds the image is left
        // from an interrupted call: replace the image so the pack can still be built.
        const std::string archive = work.string() + filePackName + ".mcpack";
        // symlink_status sees the entry itself, so even a link whose target is missing counts as
        // an archive.
        bool stale = !fs::exists(fs::symlink_status(archive));
        Files::Copy(pathToFile, work / (imageName + ".png"), stale);
    }
    return ConvertToZipFile(work.string(), filePackName);
}

std::string FileZipCreator::ConvertToZipFile(const std::string& pathTopDirectory, const std::string& fileName) {
    PackNames::Require(fileName, "Archive name");
    // With a trailing slash left on, Packs/Foo/ would give Packs/Foo/Foo.mcpack, inside the folder
    // deleted below; stripped, it gives Packs/FooFoo.mcpack.
    const std::string folder = PackFolders::WithoutTrailingSeparator(pathTopDirectory);
    const std::string archive = folder + fileName + ".mcpack";
    PackNames::RequireLength(fs::path(archive).filename().string(), "Archive name");
    if (Files::DirectoryExists(folder)) {
        // When archiving throws, the delete is not reached and the work folder stays for another
        // try.
        if (!fs::exists(fs::symlink_status(archive))) engine::ZipWriter::ArchiveFolder(folder, archive);
        DeleteDirectory(folder);
    }
    return archive;
}

void FileZipCreator::DeleteDirectory(const std::string& pathToDirectory) {
    const fs::path dir = pathToDirectory;
    std::error_code ec;
    auto status = fs::symlink_status(dir, ec);
    if (ec || !fs::exists(status)) return;
    if (!fs::is_directory(status)) {
        // A link (or a file) in place of the folder goes; what it points to stays.
        Files::Delete(dir);
        return;
    }
    // Owner rights on the folder are what let its entries be removed here.
    std::error_code ignored;  // when this fails, the removals below report why
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    // Entries are collected before any is removed, so the listing never runs over a folder that is
    // changing. A link to a folder lands in files, since its own status is not a directory.
    std::vector<fs::path> files, folders;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        (fs::is_directory(it->symlink_status()) ? folders : files).push_back(it->path());
    if (ec) throw engine::IoError("Cannot list '" + dir.string() + "': " + ec.message());
    for (const auto& file : files) Files::Delete(file);  // links among them go, their targets stay
    for (const auto& sub : folders) DeleteDirectory(sub.string());
    Files::Delete(dir);
}

}  // namespace app
