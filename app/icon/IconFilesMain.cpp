// Writes the app icon as PNG files of the icon theme's layout, at build time:
// OUT/<n>x<n>/apps/blockshelf.png for each size.
#include "app/icon/AppIcon.h"
#include "engine/gfx/PngCodec.h"
#include "engine/io/Files.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: blockshelf-icon-files OUT\n";
        return 2;
    }
    try {
        for (int size : app::AppIcon::ThemeSizes()) {
            const std::filesystem::path folder =
                std::filesystem::path(argv[1]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
            std::filesystem::create_directories(folder);
            engine::Files::WriteAllBytes(folder / "blockshelf.png",
                                         engine::PngCodec::Encode(app::AppIcon::Draw(size).data(), size, size, 4));
        }
    } catch (const std::exception& e) {
        std::cerr << "blockshelf-icon-files: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
