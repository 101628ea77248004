#pragma once
// What the block encoder's parts (the Etc2Encode*.inl files) use, included before them.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SSE4_1__)
#include <immintrin.h>
#endif

#include "engine/gfx/Etc2Encoder.h"
#include "engine/gfx/Etc2Tables.h"
