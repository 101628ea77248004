/*
 * Gives the pack tests a throwaway folder, plain byte-for-byte file access and ways to inspect a
 * finished archive. A test usually creates a TempDir, writes its input below it, runs the code
 * under test and then reads the result back. Archives are checked from two independent sides:
 * libzip reads names, contents and compression methods, and the unzip program tests the whole
 * file. Names come back sorted, so expected lists must be sorted as well.
 */
#pragma once
// Temporary folders, archive reading and the unzip check shared by the pack tests.
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace packs_test {

namespace fs = std::filesystem;

struct TempDir {
    fs::path Path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "bs-packs-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's in place, so it needs a writable buffer,
        // and Path can be set only afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        Path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // A test may have taken rights away from the folder, which would block its removal. The
        // error code overloads keep the destructor from throwing.
        fs::permissions(Path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(Path, ec);
    }
};

inline void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

inline std::string ReadFile(const fs::path& file) {
    // A missing file reads as an empty string, so tests for absence use fs::exists.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Entry {
    std::string Bytes;
    uint16_t Method = 0;
};

/// Entry name -> contents, read back with libzip.
inline std::map<std::string, Entry> ReadArchive(const fs::path& archive) {
    int error = 0;
    // ZIP_CHECKCONS asks libzip for stricter consistency checks, so a malformed archive fails here
    // by exception.
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!za) throw std::runtime_error("cannot open archive " + archive.string());
    std::map<std::string, Entry> out;
    zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        std::string bytes(st.size, '\0');
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (st.size > 0) zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        out[st.name] = {bytes, st.comp_method};
    }
    zip_close(za);
    return out;
}

inline std::vector<std::string> EntryNames(const fs::path& archive) {
    std::vector<std::string> names;
    for (auto& [name, entry] : ReadArchive(archive)) names.push_back(name);
    return names;
}

/// Debian's unzip must accept the archive.
inline void ExpectUnzipAccepts(const fs::path& archive) {
    std::string quoted = "'";
    // Inside single quotes the shell takes everything literally except a single quote, which has
    // to close, escape and reopen: it's becomes 'it'\''s'.
    for (char c : archive.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    int rc = std::system(("unzip -tqq " + quoted + " > /dev/null 2>&1").c_str());
    EXPECT_EQ(rc, 0) << "unzip -t rejects " << archive;
}

/// All files and folders below a folder, relative, for "nothing else changed" checks.
inline std::vector<std::string> Tree(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::exists(dir, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        out.push_back(fs::relative(it->path(), dir).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

inline bool IsV4Uuid(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        // The 36 characters are 32 hex digits and dashes at these four places; a dash elsewhere
        // fails as surely as a missing one.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash != (s[i] == '-')) return false;
        if (!dash && !((s[i] >= '0' && s[i] <= '9') || (s[i] >= 'a' && s[i] <= 'f'))) return false;
    }
    // Position 14 is the version digit. Position 19 starts with the variant bits 10, which leaves
    // 8, 9, a and b.
    return s[14] == '4' && (s[19] == '8' || s[19] == '9' || s[19] == 'a' || s[19] == 'b');
}

/// Image bytes with NULs and high bytes, so any text handling of the copy shows.
inline std::string ImageBytes(char tag = 'A') {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\xff\x10", 3);
    bytes += std::string(3000, tag);
    return bytes;
}

}  // namespace packs_test
