#pragma once
// check: reads an app folder with the app's own readers and reports what the app would
// do wrong with it (docs/publishing.md lists every rule).
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tools/blockshelf-catalog/CatalogFiles.h"
#include "tools/blockshelf-catalog/FileChecks.h"
#include "tools/blockshelf-catalog/FileSource.h"
#include "tools/blockshelf-catalog/Finding.h"

namespace catalog_tool {

class CatalogChecker {
public:
    CatalogChecker(FileSource& source, CatalogFiles files, FileLimits limits)
        : _source(source), _files(std::move(files)), _limits(limits) {}

    /// Every finding, in file order. Throws AccessError when the source cannot be read.
    std::vector<Finding> Run();

private:
    using Json = nlohmann::ordered_json;

    void Add(const std::string& file, const std::string& item, const std::string& rule, Severity level, const std::string& message);
    /// The file's text, or nullopt with a finding (absent, over the cap).
    std::optional<std::string> LoadCatalogFile(const std::string& name);
    /// Parses text that the app's reader accepted; duplicate keys become findings.
    Json ParseRaw(const std::string& file, const std::string& text);

    void CheckContent();
    void CheckServers();
    void CheckWallpapers();
    void CheckMobs();
    void CheckNames();

    /// A text member: present and not null (else missing-member), text (else not-text),
    /// not too long. Returns the text when it is one.
    std::optional<std::string> Text(const std::string& file, const std::string& item, const Json& owner,
                                    const std::string& key, const std::string& what, bool required, bool numberIsText);
    /// A storage path named by the catalog: safe, present, and good for its use.
    void NamedFile(const std::string& file, const std::string& item, const std::string& path, FileKind kind);

    FileSource& _source;
    CatalogFiles _files;
    FileLimits _limits;
    std::vector<Finding> _findings;
    std::map<std::string, std::vector<FileProblem>> _checked;  // path -> its problems, found once
};

}  // namespace catalog_tool
