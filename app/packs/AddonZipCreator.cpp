/*
 * Builds a behaviour pack in a working folder and turns that folder into an archive. The shorter
 * CreateAddonFile overloads fill in the root and the file name and end in the longest one, which
 * checks its input, writes icon, entity and manifest, and passes the folder to ConvertToZipFile.
 * The order matters, as the folder is deleted once the archive step is over.
 */
#include "app/packs/AddonZipCreator.h"

#include "app/packs/PackFolders.h"
#include "app/packs/PackManifest.h"
#include "app/packs/PackNames.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/zip/ZipWriter.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace fs = std::filesystem;
using engine::Files;
using engine::Log;
using Json = nlohmann::ordered_json;

namespace app {

Json AddonZipCreator::HeaderJson::ToJson() const {
    // The ordered JSON type keeps the keys in the order given here.
    return Json{{"description", Description},
                {"name", Name},
                {"uuid", Uuid},
                {"version", Version},
                {"min_engine_version", MinEngineVersion}};
}

Json AddonZipCreator::ModuleJson::ToJson() const { return Json{{"type", Type}, {"uuid", Uuid}, {"version", Version}}; }

Json AddonZipCreator::ManifestJson::ToJson() const {
    Json modules = Json::array();
    for (const auto& m : Modules) modules.push_back(m.ToJson());
    return Json{{"format_version", FormatVersion}, {"header", Header.ToJson()}, {"modules", modules}};
}

AddonZipCreator::ManifestJson AddonZipCreator::MakeManifest(const std::string& packName) {
    return MakePackManifest<ManifestJson>(packName);
}

std::string AddonZipCreator::CreateAddonFile(const std::string& entityJson, const std::string& fullPathToPackIcon,
                                             const std::string& packName) {
    return CreateAddonFile(entityJson, fullPathToPackIcon, packName, PackFolders::DataRoot());
}

std::string AddonZipCreator::CreateAddonFile(const std::string& entityJson, const std::string& fullPathToPackIcon,
                                             const std::string& packName, const fs::path& root) {
    // One name serves twice here, as the manifest's name and as the file name, so it must also
    // meet the rules for file names.
    return CreateAddonFile(entityJson, fullPathToPackIcon, packName, packName, root);
}

std::string AddonZipCreator::CreateAddonFile(const std::string& entityJson, const std::string& fullPathToPackIcon,
                                             const std::string& packName, const std::string& fileName,
                                             const fs::path& root) {
    if (entityJson.empty() || fullPathToPackIcon.empty() || !Files::Exists(fullPathToPackIcon) || packName.empty()) {
        Log::Warning(entityJson);
        Log::Warning(fullPathToPackIcon);
        throw std::invalid_argument("One or more passed params are incorrect");
    }
    // Both checks run before the disk is touched. The length is checked with ".mcpack" added,
    // because the archive's name is longer than the folder's. ConvertToZipFile repeats them for
    // direct callers.
    PackNames::Require(fileName, "Behaviour pack name");
    PackNames::RequireLength(fileName + ".mcpack", "Behaviour pack name");

    const fs::path work = root / DIRECTORY_NAME_ROOT / fileName;
    // symlink_status looks at the entry itself, so a link whose target is gone also counts as
    // existing and is cleared away. Leftovers of an earlier run would otherwise end up in the new
    // archive.
    if (fs::exists(fs::symlink_status(work))) {
        Log::Warning("Directory for mcpack already exists. deleting it");
        Files::DeleteDirectory(work);
    }
    Files::CreateDirectory(root / DIRECTORY_NAME_ROOT);
    PackFolders::Ensure(work);
    Files::Copy(fullPathToPackIcon, work / "pack_icon.png", true);
    PackFolders::Ensure(work / "entities");
    Files::WriteAllText(work / "entities" / "entity.json", entityJson);
    CreateBManifestJson(packName, work.string());
    return ConvertToZipFile(work.string(), fileName);
}

void AddonZipCreator::CreateBManifestJson(const std::string& fileName, const std::string& pathToFileDirectory) {
    Files::WriteAllText(fs::path(pathToFileDirectory) / "manifest.json", MakeManifest(fileName).ToJson().dump());
}

std::string AddonZipCreator::ConvertToZipFile(const std::string& pathToDirectoryToZip, const std::string& fileName) {
    PackNames::Require(fileName, "Archive name");
    PackNames::RequireLength(fileName + ".mcpack", "Archive name");
    // For "a/b/" parent_path gives "a/b", which would put the archive inside the folder being
    // zipped. Without the separator it gives "a".
    const fs::path folder = PackFolders::WithoutTrailingSeparator(pathToDirectoryToZip);
    // The parent of a bare relative name is the working folder, not the file-system root.
    const std::string archive = fs::absolute(folder).parent_path().string() + "/" + fileName + ".mcpack";
    // A missing folder is logged and not thrown, so the returned path alone does not prove that an
    // archive exists.
    if (!Files::DirectoryExists(folder)) {
        Log::Error("Did not found directory to zip");
        return archive;
    }
    if (fs::exists(fs::symlink_status(archive)))
        Log::Warning("Zip file already exists. Path: " + archive);
    else
        engine::ZipWriter::ArchiveFolder(folder, archive);
    Files::DeleteDirectory(folder);
    return archive;
}

}  // namespace app
