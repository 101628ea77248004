#pragma once
// The desktop's photo gallery: albums are folders under the user's pictures folder
// (XDG pictures directory, else ~/Pictures; the setting "gallery.folder" overrides both).
// A saved picture never replaces one that is there: the name gets a number instead.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Gallery {
public:
    static constexpr const char* FOLDER_KEY = "gallery.folder";

    struct Record {
        std::string Album;
        std::filesystem::path Path;
    };

    explicit Gallery(std::filesystem::path pictures) : _pictures(std::move(pictures)) {}

    /// The pictures folder of this user: $XDG_PICTURES_DIR, the user-dirs file's entry,
    /// else $HOME/Pictures.
    static std::filesystem::path UserPicturesFolder();

    /// Why `name` cannot be an album or file name, or "" when it can.
    static std::string NameProblem(std::string_view name);

    /// Saves `bytes` as album/fileName and returns the path written; "Name.png" becomes
    /// "Name (1).png" when taken. Throws std::invalid_argument for an album or file name
    /// that is not a plain name (nothing is written) and IoError when writing fails.
    std::filesystem::path SaveImage(std::string_view album, std::string_view fileName, const std::vector<uint8_t>& bytes);

    const std::filesystem::path& Pictures() const { return _pictures; }
    const std::vector<Record>& Records() const { return _records; }

private:
    std::filesystem::path _pictures;
    std::vector<Record> _records;
};

}  // namespace engine
