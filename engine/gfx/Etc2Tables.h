#pragma once
// Constant tables of the ETC2 / EAC block formats (OpenGL ES 3.0, Khronos Data Format).
#include <cstdint>
#include <cstring>

namespace engine::etc2 {

/// Intensity modifiers by table codeword; pixel index (msb,lsb) 00,01,10,11 -> +a,+b,-a,-b.
inline constexpr int MODIFIERS[8][4] = {
    {2, 8, -2, -8},     {5, 17, -5, -17},   {9, 29, -9, -29},    {13, 42, -13, -42},
    {18, 60, -18, -60}, {24, 80, -24, -80}, {33, 106, -33, -106}, {47, 183, -47, -183}};

/// T and H mode distances.
inline constexpr int DISTANCES[8] = {3, 6, 11, 16, 23, 32, 41, 64};

/// EAC alpha modifier tables; a pixel's value is base + table[index] * multiplier.
inline constexpr int EAC_TABLES[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11}, {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10}, {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},  {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},  {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8}};

/// The colour block of a block where nothing shows: a differential block of black.
inline constexpr uint64_t INVISIBLE_COLOR_BLOCK = 1ull << 33;

inline constexpr int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
inline constexpr int Extend4(int c) { return (c << 4) | c; }
inline constexpr int Extend5(int c) { return (c << 3) | (c >> 2); }
inline constexpr int Extend6(int c) { return (c << 2) | (c >> 4); }
inline constexpr int Extend7(int c) { return (c << 1) | (c >> 6); }

inline uint64_t ReadBigEndian64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
    return v;
}
inline void WriteBigEndian64(uint8_t* p, uint64_t v) {
    v = __builtin_bswap64(v);  // blocks are big-endian; this machine is not
    std::memcpy(p, &v, 8);
}

}  // namespace engine::etc2
