// The app's folders are layers: no two of them include each other, the composition root
// app/scene is included by app/main.cpp alone, and the engine never includes the app.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>

#include "IncludeGraph.h"

namespace {

namespace fs = std::filesystem;

// BLOCKSHELF_SOURCE_DIR is a macro the build must define; the first two tests read the real source
// tree through it.
const fs::path kSource = BLOCKSHELF_SOURCE_DIR;

fs::path MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "bs-layers-XXXXXX").string();
    // mkdtemp replaces the six X in place and creates the folder, so it needs the string's own
    // writable buffer, and pattern afterwards holds the real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

TEST(AppLayers, NoTwoFoldersIncludeEachOther) {
    const layers::FolderGraph graph = layers::FoldersOf(layers::ReadAppIncludes(kSource, "app"));
    // A wrong source path yields no includes rather than an error, and an empty graph has no
    // cycles; without this check the test would then pass having looked at nothing.
    ASSERT_FALSE(graph.empty()) << "no includes between app/ folders were read under " << kSource;
    for (const std::vector<std::string>& group : layers::FolderCycles(graph))
        ADD_FAILURE() << layers::DescribeCycle(graph, group);
}

TEST(AppLayers, OnlyMainIncludesTheSceneAndTheEngineNoAppAtAll) {
    for (const std::string sub : {"app", "engine", "tools"})
        for (const layers::Include& inc : layers::ReadAppIncludes(kSource, sub)) {
            // ReadAppIncludes returns nothing but app/ paths, so any entry from the engine is
            // already a violation.
            if (sub == "engine") {
                ADD_FAILURE() << inc.from << " includes " << inc.to << ": the engine knows nothing of the app";
                continue;
            }
            const bool root = layers::AppFolder(inc.to) == "scene";
            // Files inside app/scene may include one another. The comparison with "app/main.cpp"
            // works because from is relative to the root and uses forward slashes.
            if (root && inc.from != "app/main.cpp" && layers::AppFolder(inc.from) != "scene")
                ADD_FAILURE() << inc.from << " includes " << inc.to
                              << ": app/scene is the composition root, included by app/main.cpp alone";
        }
}

// The check itself, on a small tree that breaks the rules: the cycle is found, through
// a third folder as well, and named by its files.
TEST(AppLayers, TheCheckNamesTheFilesOfACycle) {
    const fs::path root = MakeTempDir();
    // Creates the parent folders first, as ofstream does not. The temporary stream closes at the
    // end of its statement, so the text is on disk before the tree is scanned.
    auto write = [&](const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    };
    write("app/look/Theme.h", "#pragma once\n");
    write("app/catalog/Catalog.h", "#include \"app/look/Theme.h\"\n");
    // The second line has blanks around the # and angle brackets, both of which the scan has to
    // accept. It makes the arrow browse -> cards.
    write("app/browse/List.cpp", "#include \"app/catalog/Catalog.h\"\n  #  include <app/cards/Card.h>\n");
    write("app/cards/Card.h", "// #include \"app/browse/List.h\" is only a comment\n");
    // Arrows belong to folders, not files: Card.cpp carries the circle on to feature although
    // List.cpp includes only Card.h. Screen.h then closes it back to browse.
    write("app/cards/Card.cpp", "#include \"app/feature/Screen.h\"\n");
    write("app/feature/Screen.h", "#include \"app/browse/List.h\"\n#include \"app/look/Theme.h\"\n");

    const layers::FolderGraph graph = layers::FoldersOf(layers::ReadAppIncludes(root, "app"));
    const auto cycles = layers::FolderCycles(graph);
    // Stops here on a mismatch, since the lines below index cycles[0].
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_EQ(cycles[0], (std::vector<std::string>{"browse", "cards", "feature"}));
    const std::string message = layers::DescribeCycle(graph, cycles[0]);
    EXPECT_NE(message.find("app/browse/List.cpp includes app/cards/Card.h"), std::string::npos) << message;
    EXPECT_NE(message.find("app/cards/Card.cpp includes app/feature/Screen.h"), std::string::npos) << message;
    EXPECT_NE(message.find("app/feature/Screen.h includes app/browse/List.h"), std::string::npos) << message;
    // browse reaches look through catalog, and feature includes it directly, but look includes
    // nothing, so neither it nor catalog joins the group. The message has only relative paths, so
    // the temporary folder's name cannot bring the word in.
    EXPECT_EQ(message.find("look"), std::string::npos) << "one-way arrows are no part of it: " << message;
    fs::remove_all(root);
}

}  // namespace
