/*
 * Keeps the record that lets a later build skip unchanged outputs. Load fills a map from the JSON
 * record, Find and Record serve it under one mutex, and Save writes it back only when its text
 * differs. Save and the catalog build both write through WriteFileAtomically, which throws when a
 * file cannot be put in place.
 */
#include "tools/blockshelf-catalog/BuildState.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>
#include <unistd.h>

namespace catalog_tool {

namespace fs = std::filesystem;

void BuildState::Load(const fs::path& out) {
    std::ifstream in(out / FILE_NAME, std::ios::binary);
    if (!in) return;
    // With exceptions off, broken JSON gives a discarded value, which is not an object, so the map
    // stays empty.
    nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
    if (!record.is_object() || !record.contains("files") || !record["files"].is_object()) return;
    for (auto& [output, entry] : record["files"].items()) {
        // A missing field falls back to null, which is not text, so a damaged entry is skipped and
        // the others still load.
        if (!entry.is_object() || !entry.value("source", nlohmann::json()).is_string() ||
            !entry.value("output", nlohmann::json()).is_string())
            continue;
        _files[output] = {entry["source"].get<std::string>(), entry["output"].get<std::string>()};
    }
}

void BuildState::Save(const fs::path& out) const {
    nlohmann::json files = nlohmann::json::object();
    {
        std::lock_guard lock(_mutex);
        for (const auto& [output, file] : _files) files[output] = {{"source", file.SourceHash}, {"output", file.OutputHash}};
    }
    // Map and JSON object both keep their keys sorted, so equal records give equal text whatever
    // order the workers recorded in.
    std::string text = nlohmann::json({{"format", 1}, {"files", files}}).dump(1);
    // An unchanged record is left as it is, so an unchanged build touches no file at all.
    std::ifstream current(out / FILE_NAME, std::ios::binary);
    if (current && std::string(std::istreambuf_iterator<char>(current), std::istreambuf_iterator<char>()) == text) return;
    WriteFileAtomically(out / FILE_NAME, text.data(), text.size());
}

std::optional<BuiltFile> BuildState::Find(const std::string& output) const {
    std::lock_guard lock(_mutex);
    auto it = _files.find(output);
    if (it == _files.end()) return std::nullopt;
    return it->second;
}

void BuildState::Record(const std::string& output, BuiltFile file) {
    std::lock_guard lock(_mutex);
    _files[output] = std::move(file);
}

void WriteFileAtomically(const fs::path& file, const void* data, size_t size) {
    // Process id and counter together keep threads and concurrent processes from sharing a
    // temporary file.
    static std::atomic<unsigned> counter{0};
    fs::create_directories(file.parent_path());
    fs::path temporary = file;
    temporary += ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), std::streamsize(size));
        // Buffered bytes may fail only when flushed, so the stream is closed before its state is
        // tested.
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(temporary, ec);
            throw std::runtime_error("cannot write " + file.string());
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace catalog_tool
