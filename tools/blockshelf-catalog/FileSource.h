#pragma once
// Where check finds the app folder's files: a built folder, or the storage folder through
// the service (each file fetched into a local folder the first time it is asked for).
#include <filesystem>
#include <stdexcept>
#include <string>

namespace catalog_tool {

/// The files cannot be reached at all (service refuses the credentials, no connection).
class AccessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FileSource {
public:
    virtual ~FileSource() = default;
    /// The local folder that holds (or will hold) the files.
    virtual std::filesystem::path Folder() const = 0;
    /// Makes the storage-relative file present locally; false when it does not exist.
    /// Throws AccessError when the source cannot answer.
    virtual bool Fetch(const std::string& relative) = 0;
};

class LocalFolder : public FileSource {
public:
    explicit LocalFolder(std::filesystem::path folder) : _folder(std::move(folder)) {}
    std::filesystem::path Folder() const override { return _folder; }
    bool Fetch(const std::string& relative) override {
        std::error_code ec;
        return std::filesystem::is_regular_file(_folder / relative, ec);
    }

private:
    std::filesystem::path _folder;
};

}  // namespace catalog_tool
