#pragma once
// The app's folders as a graph: which folder of app/ includes which, and through which
// files. Read from the sources themselves, so the layer rules are checked on what is built.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

struct Include {
    std::string from;  ///< the including file, relative to the tree's root
    std::string to;    ///< the included path as written ("app/look/Theme.h")
};

/// Every `#include "app/..."` (or <app/...>) in the C++ files under root/sub.
std::vector<Include> ReadAppIncludes(const std::filesystem::path& root, const std::string& sub);

/// The app/ folder a path belongs to ("app/look/Theme.h" -> "look"); "" for files
/// directly in app/ (main.cpp) and for paths outside app/.
std::string AppFolder(const std::string& path);

/// Folder -> folder it includes -> the includes that make the arrow.
using FolderGraph = std::map<std::string, std::map<std::string, std::vector<Include>>>;
FolderGraph FoldersOf(const std::vector<Include>& includes);

/// Groups of two or more folders that reach each other through their includes (each
/// group sorted); empty when every arrow points one way.
std::vector<std::vector<std::string>> FolderCycles(const FolderGraph& graph);

/// The lines that explain a cycle: every include between folders of the group.
std::string DescribeCycle(const FolderGraph& graph, const std::vector<std::string>& group);

}  // namespace layers
