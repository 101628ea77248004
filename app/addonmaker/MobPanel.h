#pragma once
// One mob's card on the addons screen: picture, name, favourite toggle and option
// button. Its buttons take taps only once both the picture and the entity file are here.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine::ui {
class Button;
class CanvasGroup;
class RawImage;
class Text;
class Toggle;
}  // namespace engine::ui

namespace app {

struct MobModel;

class MobPanel : public engine::Component {
public:
    static constexpr float LOADING_FADE_SECONDS = 0.25f;

    // Scene references.
    engine::Ref<engine::ui::Button> thisMobBtn;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::RawImage> mobImage;
    engine::Ref<engine::ui::Button> optBtn;
    engine::Ref<engine::ui::Toggle> likeToggle;
    engine::Ref<engine::ui::CanvasGroup> loadingGroup;

    engine::Event<MobModel&> Clicked, OptClicked, LikeClicked;

    /// Fills the card and fetches its files; returns at once.
    void Init(MobModel& inModModel);
    MobModel* Mob() const { return _mob; }

    std::string TypeName() const override { return "MobPanel"; }

protected:
    void OnCreated() override;

private:
    void Wire();
    static engine::Task<> Load(engine::Ref<MobPanel> self, MobModel* mob);

    MobModel* _mob = nullptr;
    bool _wired = false;
};

}  // namespace app
