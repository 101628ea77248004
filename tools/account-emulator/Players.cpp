/*
 * Turns a JSON document into the list of players, with defaults for what an entry leaves out.
 * ReadPlayersFile parses a file and hands it to ReadPlayers, and SamplePlayersDocument builds a
 * document of the same shape, so it can go through the same reader. Bad input ends in an
 * exception, not in a partial list.
 */
#include "tools/account-emulator/Players.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace tools {

using nlohmann::json;

std::string IdForName(const std::string& name) {
    // Two FNV-1a passes with different offsets: stable across runs, spread enough for samples.
    auto fnv = [&](uint64_t h) {
        // The unsigned char keeps bytes from 0x80 up from being sign-extended into the high bits;
        // the product wraps at 64 bits.
        for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
        return h;
    };
    // Two numbers of 16 hex digits each and the closing NUL: 33 bytes.
    char out[33];
    std::snprintf(out, sizeof out, "%016llx%016llx", static_cast<unsigned long long>(fnv(14695981039346656037ull)),
                  static_cast<unsigned long long>(fnv(0x9e3779b97f4a7c15ull)));
    return out;
}

namespace {

// A missing key means no fault, while a key with a value of the wrong type throws.
PlayerFaults ReadFaults(const json& f) {
    PlayerFaults out;
    out.LookupStatus = f.value("lookupStatus", 0);
    out.LookupEmpty = f.value("lookupEmpty", false);
    out.HistoryStatus = f.value("historyStatus", 0);
    out.HistoryNotArray = f.value("historyNotArray", false);
    out.ProfileStatus = f.value("profileStatus", 0);
    out.BadBase64 = f.value("badBase64", false);
    out.TexturesNotJson = f.value("texturesNotJson", false);
    out.NoTextures = f.value("noTextures", false);
    out.SkinStatus = f.value("skinStatus", 0);
    out.CapeStatus = f.value("capeStatus", 0);
    out.SkinPadBytes = f.value("skinPadBytes", 0);
    out.DelayMs = f.value("delayMs", 0);
    return out;
}

}  // namespace

std::vector<Player> ReadPlayers(const json& document) {
    std::vector<Player> players;
    for (const json& p : document.at("players")) {
        Player player;
        player.Name = p.at("name").get<std::string>();
        // The derived id depends on case, so "Steve" and "steve" get different ones.
        player.Id = p.value("id", IdForName(player.Name));
        player.History = p.value("history", std::vector<std::string>{});
        player.HasSkin = p.value("skin", true);
        player.HasCape = p.value("cape", false);
        player.Slim = p.value("slim", false);
        player.SkinWidth = p.value("skinWidth", 64);
        player.SkinHeight = p.value("skinHeight", 64);
        // Both sides must be from 1 to 4096; one bad entry refuses the whole document.
        if (player.SkinWidth < 1 || player.SkinHeight < 1 || player.SkinWidth > 4096 || player.SkinHeight > 4096)
            throw std::runtime_error("player " + player.Name + ": skin size out of range");
        if (p.contains("faults")) player.Faults = ReadFaults(p.at("faults"));
        players.push_back(std::move(player));
    }
    return players;
}

std::vector<Player> ReadPlayersFile(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    return ReadPlayers(json::parse(in));
}

// QuietCrafter has a cape without a skin, and RedstoneRita's history repeats a name. Entries
// without a history get an empty one from the reader.
json SamplePlayersDocument() {
    return {{"players",
             json::array({
                 {{"name", "Steve_Builder"}, {"history", {"Steve_Builder_1", "BlockFan", "Steve_Builder"}}, {"cape", true}},
                 {{"name", "RedstoneRita"}, {"history", {"RitaMines", "RitaMines", "RitaMines", "RedstoneRita"}}},
                 {{"name", "PixelPanda"}, {"cape", true}, {"slim", true}},
                 {{"name", "QuietCrafter"}, {"skin", false}, {"cape", true}},
             })}};
}

}  // namespace tools
