#pragma once
// Skin and cape pictures made from a player's name: flat colour regions laid out like a
// player skin (head, body, arms, legs), so every sample player looks different.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

/// PNG bytes of a w x h RGBA skin for the name.
std::vector<uint8_t> SampleSkinPng(const std::string& name, int w = 64, int h = 64);
/// PNG bytes of a 64 x 32 RGBA cape for the name.
std::vector<uint8_t> SampleCapePng(const std::string& name);

}  // namespace tools
