/*
 * Lists a folder's direct entries of one kind in a repeatable order, whatever order the file
 * system returns them in. Entries first gathers the names on disk, then lets order.txt pick from
 * them, and sorts the names it left out with NaturalLess. The disk decides what exists: the order
 * file can only move names forward, so a stale line becomes a problem text and not an entry.
 */
#include "tools/blockshelf-catalog/FolderOrder.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "tools/blockshelf-catalog/SourceLayout.h"

namespace catalog_tool {

namespace fs = std::filesystem;

bool FolderOrder::NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            size_t ie = i, je = j;
            while (ie < a.size() && digit(a[ie])) ++ie;
            while (je < b.size() && digit(b[je])) ++je;
            // Leading zeros do not count; then the longer run is the larger number.
            size_t is = i, js = j;
            while (is + 1 < ie && a[is] == '0') ++is;
            while (js + 1 < je && b[js] == '0') ++js;
            // With the zeros gone, "item-2" against "item-10" compares run lengths 1 and 2, so 2
            // comes first. No number is built, so a long run of digits cannot overflow.
            if (ie - is != je - js) return ie - is < je - js;
            int c = a.compare(is, ie - is, b, js, je - js);
            if (c != 0) return c < 0;
            i = ie;
            j = je;
        } else {
            if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i;
            ++j;
        }
    }
    if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
    // Reached when both names end together, as "item-02" and "item-2" do; the plain comparison
    // puts "item-02" first, so distinct names never tie.
    return a < b;
}

std::vector<std::string> FolderOrder::Entries(const fs::path& folder, EntryKind kind, std::vector<std::string>& problems) {
    std::set<std::string> present;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || name == ORDER_FILE) continue;
        bool isFolder = it->is_directory(ec);
        if ((kind == EntryKind::Folders) == isFolder) present.insert(name);
    }
    std::vector<std::string> ordered;
    std::set<std::string> taken;
    // Without an order.txt the loop reads nothing, and the whole folder comes out in natural
    // order.
    std::ifstream order(folder / ORDER_FILE);
    std::string line;
    while (std::getline(order, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // A name listed twice counts once, at its first place.
        if (line.empty() || line[0] == '#' || taken.count(line)) continue;
        if (!present.count(line)) {
            problems.push_back((folder / ORDER_FILE).string() + ": '" + line + "' is not an entry of the folder");
            continue;
        }
        ordered.push_back(line);
        taken.insert(line);
    }
    std::vector<std::string> rest;
    for (const auto& name : present)
        if (!taken.count(name)) rest.push_back(name);
    std::sort(rest.begin(), rest.end(), NaturalLess);
    ordered.insert(ordered.end(), rest.begin(), rest.end());
    return ordered;
}

}  // namespace catalog_tool
