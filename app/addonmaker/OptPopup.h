#pragma once
// The small pop-up of a mob card: edit, install and reset; the background closes it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine::ui {
class Button;
}

namespace app {

struct MobModel;

class OptPopup : public engine::Component {
public:
    engine::Ref<engine::ui::Button> editBtn, installBtn, resetBtn, backgroundBtn;
    MobModel* currentMobModel = nullptr;

    engine::Event<MobModel&> EditClicked, InstallClicked, ResetClicked;

    void Init(MobModel& mobModel) { currentMobModel = &mobModel; }
    bool Shown() const;

    std::string TypeName() const override { return "OptPopup"; }

protected:
    void OnCreated() override;
};

}  // namespace app
