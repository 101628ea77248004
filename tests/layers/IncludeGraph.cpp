/*
 * Turns the include lines of source files into a graph of folders and finds the groups that depend
 * on each other in a circle. ReadAppIncludes collects pairs of files, FoldersOf condenses them
 * into arrows between folders while keeping the pairs, FolderCycles works on the arrows alone, and
 * DescribeCycle goes back to the kept pairs to name the files. Each step takes the result of an
 * earlier one and changes no shared state. Paths have to be relative to the tree's root with
 * forward slashes, because AppFolder recognises them by their leading app/.
 */
#include "IncludeGraph.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace layers {

namespace fs = std::filesystem;

namespace {

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    // extension() gives only the last suffix, so a template such as Config.h.in counts through its
    // .in.
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".in";
}

}  // namespace

std::vector<Include> ReadAppIncludes(const fs::path& root, const std::string& sub) {
    // Only blanks may stand before the #, which keeps includes behind // out. Group 1 is the path
    // without its quotes or brackets.
    static const std::regex line(R"(^\s*#\s*include\s*["<](app/[^">]+)[">])");
    std::vector<Include> found;
    const fs::path base = root / sub;
    // The directory iterator would throw on a missing folder; here it simply yields no includes.
    if (!fs::exists(base)) return found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(base)) {
        if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
        std::ifstream in(entry.path());
        const std::string from = fs::relative(entry.path(), root).generic_string();
        std::string text;
        std::smatch m;
        while (std::getline(in, text))
            if (std::regex_search(text, m, line)) found.push_back({from, m[1].str()});
    }
    // Directory iteration has no fixed order, so sorting keeps the messages the same from run to
    // run.
    std::sort(found.begin(), found.end(),
              [](const Include& a, const Include& b) { return std::tie(a.from, a.to) < std::tie(b.from, b.to); });
    return found;
}

std::string AppFolder(const std::string& path) {
    if (path.rfind("app/", 0) != 0) return "";
    // The search starts behind "app/": in "app/look/Theme.h" it finds the slash at 8 and returns 4
    // characters from 4, "look". "app/main.cpp" has no second slash and gives "".
    const size_t slash = path.find('/', 4);
    return slash == std::string::npos ? "" : path.substr(4, slash - 4);
}

FolderGraph FoldersOf(const std::vector<Include>& includes) {
    FolderGraph graph;
    for (const Include& inc : includes) {
        const std::string a = AppFolder(inc.from);
        const std::string b = AppFolder(inc.to);
        // Dropping includes within one folder means the graph has no arrow from a folder to
        // itself, which FolderCycles relies on.
        if (a.empty() || b.empty() || a == b) continue;
        graph[a][b].push_back(inc);
    }
    return graph;
}

std::vector<std::vector<std::string>> FolderCycles(const FolderGraph& graph) {
    // Tarjan's strongly connected components; the graph has a dozen nodes.
    std::set<std::string> nodes;
    for (const auto& [a, targets] : graph) {
        nodes.insert(a);
        // A folder that is included but includes no other has no key of its own in the graph, so
        // targets are added as well.
        for (const auto& [b, _] : targets) nodes.insert(b);
    }
    // index is the order of first visit; low is the smallest index known to be reachable among
    // folders still on the stack.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> groups;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        if (auto it = graph.find(v); it != graph.end())
            for (const auto& [w, _] : it->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    // A visited folder that has left the stack belongs to a finished group;
                    // counting its index would wrongly tie v to it.
                    low[v] = std::min(low[v], index[w]);
                }
            }
        // Only the first visited folder of a group keeps low equal to index. For browse -> cards
        // -> feature -> browse the indexes are 0, 1, 2 and low falls to 0 for all, so browse alone
        // goes on and pops the three.
        if (low[v] != index[v]) return;
        std::vector<std::string> group;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            group.push_back(w);
        } while (w != v);
        // A single folder is no cycle, as arrows to itself were never recorded.
        if (group.size() > 1) {
            std::sort(group.begin(), group.end());
            groups.push_back(group);
        }
    };
    for (const std::string& v : nodes)
        if (!index.count(v)) visit(v);
    std::sort(groups.begin(), groups.end());
    return groups;
}

std::string DescribeCycle(const FolderGraph& graph, const std::vector<std::string>& group) {
    std::ostringstream out;
    out << "these app/ folders include each other:";
    for (const std::string& f : group) out << ' ' << f;
    out << '\n';
    for (const std::string& a : group) {
        auto it = graph.find(a);
        if (it == graph.end()) continue;
        // Trying every pair inside the group leaves out arrows that lead to folders outside it.
        for (const std::string& b : group) {
            auto arrow = it->second.find(b);
            if (arrow == it->second.end()) continue;
            for (const Include& inc : arrow->second) out << "  " << inc.from << " includes " << inc.to << '\n';
        }
    }
    return out.str();
}

}  // namespace layers
