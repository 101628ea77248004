#pragma once
// Failure of a texture operation (bad size, short raw data, unsupported conversion).
#include <stdexcept>

namespace engine {

class TextureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
