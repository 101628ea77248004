/*
 * Opens an archive read-only through libzip and copies its entry names out before the handle goes.
 */
#include "engine/zip/ZipReader.h"

#include <zip.h>

namespace engine {

std::optional<std::vector<std::string>> ZipReader::EntryNames(const std::filesystem::path& archive, std::string& error) {
    int code = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        error = zip_error_strerror(&e);
        zip_error_fini(&e);
        return std::nullopt;
    }
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    // libzip owns the returned text, hence the copy; an entry without a readable name is skipped.
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(za, static_cast<zip_uint64_t>(i), 0)) names.emplace_back(name);
    // Nothing was changed, so the handle is freed without writing.
    zip_discard(za);
    return names;
}

}  // namespace engine
