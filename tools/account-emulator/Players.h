#pragma once
// The players the account emulator knows, read from a small JSON file (or the built-in
// samples), each with the faults its answers carry.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tools {

/// How one player's answers go wrong; all empty/false: every answer is right.
struct PlayerFaults {
    int LookupStatus = 0;         // profile lookup answered with this status (e.g. 500)
    bool LookupEmpty = false;     // profile lookup: 200 with an empty body
    int HistoryStatus = 0;        // name history answered with this status
    bool HistoryNotArray = false; // name history: a JSON object instead of an array
    int ProfileStatus = 0;        // full profile answered with this status
    bool BadBase64 = false;       // textures value that is not Base64
    bool TexturesNotJson = false; // textures value that is Base64 of something not JSON
    bool NoTextures = false;      // properties without a "textures" entry
    int SkinStatus = 0;           // skin image answered with this status
    int CapeStatus = 0;           // cape image answered with this status
    int SkinPadBytes = 0;         // extra bytes after the skin PNG (an oversized answer)
    int DelayMs = 0;              // before each of this player's answers
};

struct Player {
    std::string Name;
    std::string Id;  // profile identifier as the service returns it
    std::vector<std::string> History;  // former names, oldest first; empty: just Name
    bool HasSkin = true;
    bool HasCape = false;
    bool Slim = false;   // the skin is for the slim-armed model
    int SkinWidth = 64;  // generated skin size
    int SkinHeight = 64;
    PlayerFaults Faults;
};

/// Reads {"players": [ {name, id?, history?, skin?, cape?, slim?, skinWidth?, skinHeight?, faults?} ]}.
/// A missing id becomes a stable 32-digit hex id made from the name. Throws on a bad file.
std::vector<Player> ReadPlayers(const nlohmann::json& document);
std::vector<Player> ReadPlayersFile(const std::string& file);
/// The sample players the run command shows.
nlohmann::json SamplePlayersDocument();
/// A stable 32-digit lower-case hex identifier for a name.
std::string IdForName(const std::string& name);

}  // namespace tools
