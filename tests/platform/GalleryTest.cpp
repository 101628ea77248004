// The desktop gallery: albums under the pictures folder, never overwriting, refusing
// names that would leave the album.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "engine/platform/Gallery.h"
#include "tests/install/ScopedEnv.h"

namespace fs = std::filesystem;
using engine::Gallery;
using testing_support::ScopedEnv;

namespace {

struct TempDir {
    fs::path Path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "bs-gallery-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, so Path is taken from it afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        Path = pattern;
    }
    ~TempDir() { fs::remove_all(Path); }
};

std::string Read(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}


}  // namespace

TEST(PlatformGallery, SavesIntoTheAlbumAndNeverOverwrites) {
    TempDir pictures;
    Gallery gallery(pictures.Path);
    auto first = gallery.SaveImage("Minecraft Wallpapers", "sunset.jpg", {'a'});
    // The same name with other content: the number goes before the extension, so the file keeps
    // its type, and the first image must keep its bytes.
    auto second = gallery.SaveImage("Minecraft Wallpapers", "sunset.jpg", {'b'});
    EXPECT_EQ(first, pictures.Path / "Minecraft Wallpapers" / "sunset.jpg");
    EXPECT_EQ(second, pictures.Path / "Minecraft Wallpapers" / "sunset (1).jpg");
    EXPECT_EQ(Read(first), "a");
    EXPECT_EQ(Read(second), "b");
    // Each save adds its own record, even when the requested name was the same.
    ASSERT_EQ(gallery.Records().size(), 2u);
    int files = 0;
    // is_regular_file() adds 0 or 1 per entry, so a leftover temporary file would raise the count
    // to 3.
    for (auto& e : fs::directory_iterator(pictures.Path / "Minecraft Wallpapers")) files += e.is_regular_file();
    EXPECT_EQ(files, 2);  // no temporary left behind
}

TEST(PlatformGallery, RefusesNamesThatAreNotPlainAndWritesNothing) {
    TempDir pictures;
    Gallery gallery(pictures.Path);
    // The names are empty, refer to a folder, contain a separator of either kind or a line feed,
    // or are not valid UTF-8.
    for (std::string bad : {"", ".", "..", "../x.png", "a/b.png", "a\\b.png", "line\nfeed.png", "\xFF.png"})
        EXPECT_THROW(gallery.SaveImage("Album", bad, {'x'}), std::invalid_argument) << bad;
    // The album name becomes part of the path too, so it follows the same rule as the file name.
    EXPECT_THROW(gallery.SaveImage("..", "x.png", {'x'}), std::invalid_argument);
    // The check must come before the album folder is created; otherwise "Album" would be left
    // behind here.
    EXPECT_TRUE(fs::is_empty(pictures.Path));
}

TEST(PlatformGallery, FindsTheUsersPicturesFolder) {
    TempDir home;
    // Keeps the real user's settings out of the test. The three lookups below then go from the
    // weakest source to the strongest: the default under HOME, the user-dirs.dirs file, the
    // variable.
    ScopedEnv h("HOME", home.Path.c_str()), c("XDG_CONFIG_HOME", nullptr), p("XDG_PICTURES_DIR", nullptr);
    EXPECT_EQ(Gallery::UserPicturesFolder(), home.Path / "Pictures");
    fs::create_directories(home.Path / ".config");
    // The unnamed stream is closed at the end of this statement, so the file is complete before it
    // is read. The gallery itself must skip the comment line and expand $HOME.
    std::ofstream(home.Path / ".config" / "user-dirs.dirs") << "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(Gallery::UserPicturesFolder(), home.Path / "Bilder");
    // The config file still names Bilder, so this shows that the variable wins over it.
    ScopedEnv direct("XDG_PICTURES_DIR", "/srv/pictures");
    EXPECT_EQ(Gallery::UserPicturesFolder(), fs::path("/srv/pictures"));
}
