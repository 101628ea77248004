// The scale sample: a source folder of many items with one picture each.
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "CatalogGenerator.h"
#include "Encoders.h"
#include "Pictures.h"
#include "SampleRandom.h"
#include "tools/blockshelf-catalog/SourceLayout.h"

namespace catalog_gen {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using namespace catalog_tool;

namespace {

// Parent folders are created first, so a caller can name a file in an item folder that does not
// exist yet. An existing file is replaced. A failed open leaves the stream failed, so the single
// check after the write reports that case too.
void Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::vector<uint8_t> Text(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

}  // namespace

// Items are spread over the groups and, inside a group, over subfolders of varied size. The two
// archives and the skin are built once and written again for every item that needs them; icons are
// drawn anew each time. No order files are written here, and a failed write throws and leaves what
// was already written.
void CatalogGenerator::GenerateLargeSource(const fs::path& source, uint64_t seed, int items) {
    // The constant gives this source a random sequence of its own, apart from one started with the
    // bare seed.
    SampleRandom random(seed ^ 0x1A46E5C7ull);
    fs::create_directories(source);
    const std::string manifest = "{\"format_version\": 2, \"header\": {\"uuid\": \"a\"}, \"modules\": [{\"uuid\": \"b\"}]}";
    // Zip writes only to a path, so the bytes take a detour through a staging file inside the
    // source folder, which is gone again when the lambda returns.
    auto zipped = [&](const std::string& entry) {
        fs::path staging = source / ".pack-staging";
        fs::remove(staging);
        Encoders::Zip(staging, {{entry, manifest}});
        std::ifstream in(staging, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Closed before the removal, because Windows does not delete a file that is still open.
        in.close();
        fs::remove(staging);
        return bytes;
    };
    // An addon holds its packs in folders; a world or resource pack has its manifest at the root.
    const std::vector<uint8_t> addon = zipped("BP/manifest.json"), pack = zipped("manifest.json");
    // This draws from the shared generator before any item does, so moving it would change all
    // later seeds and icons.
    std::vector<uint8_t> skin = Encoders::Png(Pictures::Skin(random));
    const int sizes[] = {6, 7, 14, 21, 50, 97, 150, 300};
    int made = 0;
    for (size_t g = 0; g < GROUPS.size(); ++g) {
        const GroupLayout& group = GROUPS[g];
        // The remainder goes to the first groups, one item each. With 12 items the share is 2 and
        // the remainder 2, so groups 0 and 1 get 3 and the others 2.
        int quota = items / 5 + (int(g) < items % 5 ? 1 : 0);
        for (int s = 0; quota > 0; ++s) {
            // The last subfolder takes what is left. A quota of 50 gives subfolders of 6, 7, 14,
            // 21 and then 2; after the eighth size the list starts over.
            int n = std::min(quota, sizes[s % 8]);
            quota -= n;
            // The slug starts over in each group, while the running number in made goes on, so
            // item names stay distinct across the whole source.
            for (int i = 0; i < n; ++i, ++made) {
                std::string slug = "g" + std::to_string(s) + "-" + std::to_string(i);
                fs::path folder = source / group.Folder / ("Group " + std::to_string(s)) / (std::string(group.Folder) + "-" + slug);
                Json metadata = Json::object();
                for (size_t m = 0; m < group.MemberCount; ++m) {
                    std::string field(FieldOf(group.Members[m].Role));
                    switch (group.Members[m].Role) {
                        case MemberRole::Name: metadata[field] = "Item " + std::to_string(made); break;
                        case MemberRole::Description: metadata[field] = "A generated item for the scale figure."; break;
                        // The remainder is shifted down to give seeds from -2000000000 to
                        // 1999999999, negative ones included.
                        case MemberRole::Seed: metadata[field] = int64_t(random.Next() % 4000000000ull) - 2000000000; break;
                        case MemberRole::Source: {
                            bool isSkin = group.Folder == "skins";
                            std::string name = isSkin ? "Skin_" + slug + ".png" : slug + (g == 0 ? ".mcaddon" : g == 1 ? ".mcworld" : ".mcpack");
                            Write(folder / name, isSkin ? skin : g == 0 ? addon : pack);
                            metadata[field] = name;
                            break;
                        }
                        case MemberRole::Icon:
                        case MemberRole::Pictures: {
                            std::string name = slug + ".png";
                            Write(folder / name, Encoders::Png(Pictures::Icon(random, 128, 128)));
                            // An icon is stored as a plain name, but pictures as a list, here with
                            // one entry.
                            if (group.Members[m].Role == MemberRole::Icon) metadata[field] = name;
                            else metadata[field] = Json::array({name});
                            break;
                        }
                    }
                }
                Write(folder / ITEM_FILE, Text(metadata.dump(2) + "\n"));
            }
        }
    }
}

}  // namespace catalog_gen
