#pragma once
// Turns every image placed in the data folder's "ToTexture220" into a ready-texture file
// (ETC2 RGB payload with a width and height trailer) of the same name in "ReadyTexture".
// The app never calls it; a scene that holds it converts what was put there by hand.
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"

#include <filesystem>
#include <string>

namespace app {

class ConvertTexture : public engine::Component {
public:
    static constexpr const char* INPUT_FOLDER = "ToTexture220";
    static constexpr const char* OUTPUT_FOLDER = "ReadyTexture";
    static constexpr double SECONDS_BETWEEN_STARTS = 0.05;

    /// Conversions started and finished so far (finished counts failures too).
    int Started() const { return _started; }
    int Finished() const { return _finished; }

    std::string TypeName() const override { return "ConvertTexture"; }

protected:
    void OnStart() override;

private:
    engine::Routine StartAll();
    engine::Routine Convert(std::filesystem::path input);

    int _started = 0;
    int _finished = 0;
};

}  // namespace app
