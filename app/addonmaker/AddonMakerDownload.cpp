/*
 * Moves mob entity files and pictures between the storage service, the local addon folder and
 * memory. Downloads go through Fetch, which caps the body size and turns a failed response into an
 * empty optional; the callers then store the bytes under the same relative path they asked for.
 * GetImage sits on top for the cards: it answers from the mob's loaded texture, then from a fetch
 * in flight, and only then starts LoadImage. ImageState and loadedImageTexture on the mob,
 * together with the PendingImages map, are the state these steps share.
 */
#include "app/addonmaker/AddonMakerDownload.h"

#include "app/catalog/AddonMakerContent.h"
#include "app/catalog/PlainFileName.h"
#include "app/remote/DropboxHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/net/HttpTransfer.h"

#include <filesystem>
#include <map>
#include <stdexcept>

namespace fs = std::filesystem;
using engine::Files;
using engine::Log;

namespace app {
namespace {

/// One fetch of DomainPath + path, cut off at `maxBytes` while it arrives: the response
/// when it succeeded, else none.
engine::Task<std::optional<AddonMakerDownload::Bytes>> Fetch(std::string relativePath, uint64_t maxBytes) {
    // The path is a by-value parameter because the coroutine suspends below and uses it again in
    // the error line; a reference could dangle by then.
    engine::HttpRequest request = DropboxHelper::GetRequestForFileDownload(AddonMakerDownload::DomainPath + relativePath);
    request.MaxBodyBytes = maxBytes;
    engine::HttpTransfer transfer = DropboxHelper::Client().Send(std::move(request));
    engine::Task<engine::HttpResponse> completion = transfer.Completion();
    engine::HttpResponse response = co_await completion;
    if (response.Ok()) co_return std::move(response.Body);
    Log::Error("{}{}", response.Error, relativePath);
    Log::Error(response.Text());
    co_return std::nullopt;
}

/// Picture fetches in flight, so two cards of one mob share one fetch and one texture.
std::map<MobModel*, engine::Task<engine::Ref<engine::Texture>>>& PendingImages() {
    // Keyed by the model's address, not its name, so a model has to stay where it is while its
    // picture is being fetched.
    static std::map<MobModel*, engine::Task<engine::Ref<engine::Texture>>> pending;
    return pending;
}

// Leaves the mob either Ready with a texture or Failed, and drops its pending entry both ways.
// Without the erase in the failure path, a later GetImage would get the old failed task back
// instead of starting a new fetch.
engine::Task<engine::Ref<engine::Texture>> LoadImage(MobModel& mob) {
    mob.ImageState = MobFileState::Loading;
    try {
        engine::Task<AddonMakerDownload::Bytes> download = AddonMakerDownload::DownloadMobImage(mob.InternalName);
        AddonMakerDownload::Bytes bytes = co_await download;
        engine::Ref<engine::Texture> texture = engine::Texture::Create(1, 1, engine::TextureFormat::RGBA32);
        std::string error;
        if (!engine::Texture::DecodeImage(*texture, bytes, &error)) {
            // The throw below skips the assignment to the mob, so nothing else would hold the
            // half-made texture; it is destroyed here first.
            engine::Texture::Destroy(texture);
            throw std::runtime_error("The picture of " + mob.InternalName + " could not be decoded: " + error);
        }
        mob.loadedImageTexture = texture;
        mob.ImageState = MobFileState::Ready;
    } catch (...) {
        mob.ImageState = MobFileState::Failed;
        PendingImages().erase(&mob);
        throw;
    }
    PendingImages().erase(&mob);
    co_return mob.loadedImageTexture;
}

void WriteLocal(const std::string& relativePath, const std::string& text) {
    // The relative path brings its own subfolder, such as "entities/", so the parent folder is
    // created before the file is written.
    const fs::path file = fs::path(AddonMakerDownload::LocalFolderAddons()) / relativePath;
    Files::CreateDirectory(file.parent_path());
    Files::WriteAllText(file, text);
}

}  // namespace

bool AddonMakerDownload::IsPlainName(const std::string& name) { return IsPlainFileName(name); }

// Ends in a slash, so callers can append a relative path directly.
std::string AddonMakerDownload::LocalFolderAddons() {
    return engine::Runtime::Current().DataFolder().string() + "/AddonMaker/";
}

// The name is checked before any path is put together, and the exception passes through
// SaveMobJson and GetLocalMobJson to their callers. A mob named "cow" gives "entities/cow.json",
// used both below the local folder and in the remote request.
std::string AddonMakerDownload::EntityRelativePath(const std::string& mobName) {
    if (!IsPlainName(mobName)) throw std::invalid_argument("Mob name '" + mobName + "' is not a plain file name");
    return std::string(EntitiesFolder) + mobName + JsonExt;
}

std::string AddonMakerDownload::ImageRelativePath(const std::string& mobName) {
    if (!IsPlainName(mobName)) throw std::invalid_argument("Mob name '" + mobName + "' is not a plain file name");
    return std::string(ImagesFolder) + mobName + PngExt;
}

void AddonMakerDownload::SaveMobJson(const std::string& mobName, const std::string& mobJson) {
    WriteLocal(EntityRelativePath(mobName), mobJson);
}

std::string AddonMakerDownload::GetLocalMobJson(const std::string& mobName) {
    return Files::ReadAllText(LocalFolderAddons() + EntityRelativePath(mobName));
}

bool AddonMakerDownload::HasLocalMobJson(const std::string& mobName) {
    // The name test comes first because EntityRelativePath throws on a name that is not plain;
    // this query answers false instead.
    return IsPlainName(mobName) && Files::Exists(LocalFolderAddons() + EntityRelativePath(mobName));
}

engine::Task<std::optional<std::string>> AddonMakerDownload::DownloadJson(std::string jsonRelativePath) {
    engine::Task<std::optional<Bytes>> fetch = Fetch(jsonRelativePath, DropboxHelper::Settings().MaxJsonBytes);
    std::optional<Bytes> body = co_await fetch;
    if (!body) co_return std::nullopt;
    // The bytes are copied as they came, with no check that they are JSON. An empty body that
    // arrived well gives "", which differs from the empty optional of a failed fetch.
    co_return std::string(body->begin(), body->end());
}

engine::Task<std::optional<AddonMakerDownload::Bytes>> AddonMakerDownload::DownloadImage(std::string imageRelativePath) {
    engine::Task<std::optional<Bytes>> fetch = Fetch(imageRelativePath, DropboxHelper::Settings().MaxImageBytes);
    std::optional<Bytes> body = co_await fetch;
    if (!body) co_return std::nullopt;
    const fs::path file = fs::path(LocalFolderAddons()) / imageRelativePath;
    Files::CreateDirectory(file.parent_path());
    engine::Task<> write = Files::WriteAllBytesAsync(file, *body);
    // Awaited before returning, so the file is written by the time the caller gets the bytes; a
    // failing write fails the whole task.
    co_await write;
    co_return body;
}

// Writes to the path SaveMobJson uses, so a successful call also replaces edits saved there. The
// file is touched only after the full body has arrived.
engine::Task<bool> AddonMakerDownload::ReDownloadMobJson(std::string mobName) {
    const std::string path = EntityRelativePath(mobName);
    engine::Task<std::optional<std::string>> download = DownloadJson(path);
    std::optional<std::string> text = co_await download;
    if (!text) co_return false;
    const fs::path file = fs::path(LocalFolderAddons()) / path;
    Files::CreateDirectory(file.parent_path());
    engine::Task<> write = Files::WriteAllTextAsync(file, *text);
    co_await write;
    co_return true;
}

// Tries the service first and the disk second: a failed fetch fails the task only when no stored
// copy exists.
engine::Task<AddonMakerDownload::Bytes> AddonMakerDownload::DownloadMobImage(std::string mobName) {
    const std::string path = ImageRelativePath(mobName);
    engine::Task<std::optional<Bytes>> download = DownloadImage(path);
    std::optional<Bytes> bytes = co_await download;
    if (!bytes) {
        // Offline or refused: the copy an earlier run stored still shows the creature.
        const fs::path kept = fs::path(LocalFolderAddons()) / path;
        if (!Files::Exists(kept)) throw std::runtime_error("The picture " + path + " could not be fetched");
        engine::Log::Info("The picture {} could not be fetched; the copy on disk shows", path);
        co_return Files::ReadAllBytes(kept);
    }
    // DownloadImage has stored it already; written once more as the app always did.
    engine::Task<> write = Files::WriteAllBytesAsync(fs::path(LocalFolderAddons()) / path, *bytes);
    co_await write;
    co_return std::move(*bytes);
}

// Two cards asking for one mob share the work: the first call starts LoadImage and stores its
// task, the second gets that same task. Once the texture is loaded, later calls get a task that is
// already complete.
engine::Task<engine::Ref<engine::Texture>> AddonMakerDownload::GetImage(MobModel& mob) {
    if (mob.loadedImageTexture) return engine::Task<engine::Ref<engine::Texture>>::FromResult(mob.loadedImageTexture);
    auto& pending = PendingImages();
    if (auto it = pending.find(&mob); it != pending.end()) return it->second;
    engine::Task<engine::Ref<engine::Texture>> task = LoadImage(mob);
    // A load that ended within the call above has already run its erase. Storing it now would
    // leave an entry nobody removes, and a failed one would be handed to later callers.
    if (!task.IsCompleted()) pending.emplace(&mob, task);
    return task;
}

}  // namespace app
