/*
 * Prepares text for request addresses and vets what services send back, by form alone: nothing
 * here makes a request or decodes a picture. Refusals are returned as values, a bool or an
 * ImageCheck with its reason.
 */
#include "app/names/LookupSafety.h"

#include "engine/net/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace app::lookup {

std::string EncodePathSegment(std::string_view text) {
    std::string out = engine::PercentEncode(text);
    // A segment of only dots would still read as "." or ".." to a server.
    if (out == "." || out == "..") out = out == "." ? "%2E" : "%2E%2E";
    return out;
}

bool IsPlainIdentifier(std::string_view id) {
    // Reads without a bounds check, so the length tests below must come before any call.
    auto hexRun = [&](size_t from, size_t n) {
        for (size_t i = from; i < from + n; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
        return true;
    };
    if (id.size() == 32) return hexRun(0, 32);
    if (id.size() != 36) return false;
    // Dashes at 8, 13, 18 and 23 leave runs of 8, 4, 4, 4 and 12 digits: 32 digits and 4 dashes
    // make 36.
    for (size_t dash : {8u, 13u, 18u, 23u})
        if (id[dash] != '-') return false;
    return hexRun(0, 8) && hexRun(9, 4) && hexRun(14, 4) && hexRun(19, 4) && hexRun(24, 12);
}

bool IsWebAddress(std::string_view url) { return engine::IsWebAddress(url); }

std::string JoinUrl(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    // All trailing slashes of the base are gone by now, so "a//" with "b" or "/b" gives "a/b"; an
    // empty path gives "a/".
    std::string out(base);
    if (path.empty() || path.front() != '/') out += '/';
    out += path;
    return out;
}

ImageCheck CheckPicture(const std::vector<uint8_t>& body) {
    static constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (body.size() > MAX_IMAGE_BYTES)
        return {false, "picture of " + std::to_string(body.size()) + " bytes is over " + std::to_string(MAX_IMAGE_BYTES)};
    // Signature, IHDR length and tag, then width and height as big-endian 32-bit numbers.
    if (body.size() < 24 || !std::equal(SIGNATURE, SIGNATURE + 8, body.begin()) || body[12] != 'I' || body[13] != 'H' ||
        body[14] != 'D' || body[15] != 'R')
        return {false, "picture is not a PNG image"};
    // Bytes are widened to 64 bits before shifting, so a high first byte cannot overflow a signed
    // int. The bytes 0, 0, 4, 0 give 4 x 256 = 1024, the largest side accepted.
    auto be32 = [&](size_t at) {
        return (uint64_t(body[at]) << 24) | (uint64_t(body[at + 1]) << 16) | (uint64_t(body[at + 2]) << 8) | body[at + 3];
    };
    const uint64_t w = be32(16), h = be32(20);
    if (w < 1 || h < 1 || w > MAX_IMAGE_SIDE || h > MAX_IMAGE_SIDE)
        return {false, "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is over " +
                           std::to_string(MAX_IMAGE_SIDE) + " a side"};
    return {true, {}};
}

}  // namespace app::lookup
