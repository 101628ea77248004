#pragma once
// Readers of the account services' answers for the player skin lookup. Each throws
// std::runtime_error on an answer of the wrong shape (the lookup then ends there).
#include <optional>
#include <string>
#include <vector>

namespace app::lookup {

struct ProfileHit {
    std::string Id;
    std::string Name;  // the player's current name as the service spells it; empty when not given
};
/// Profile lookup: the "id" and "name"; nothing for an empty body (no such player).
[[nodiscard]] std::optional<ProfileHit> ReadProfile(const std::string& body);
/// Name history: the "name" of each element of the array, in order.
std::vector<std::string> ReadNameHistory(const std::string& body);

struct PictureAddresses {
    std::optional<std::string> Skin;
    std::optional<std::string> Cape;
    /// The skin's "metadata" names the slim-armed model; otherwise the classic one.
    bool SlimSkin = false;
};
/// Full profile: the "url"s of the Base64 "textures" property's SKIN and CAPE; nothing when
/// the profile has no "textures" property or the decoded document no "textures" record.
[[nodiscard]] std::optional<PictureAddresses> ReadPictureAddresses(const std::string& body);

}  // namespace app::lookup
