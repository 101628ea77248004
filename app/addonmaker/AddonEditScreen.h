#pragma once
// The edit screen of one mob: its display name, identifier and "/summon " line, the four
// stat rows read from its entity file with their ranges, the pack name, and save-and-install. Saving writes the typed
// texts into the entity file and installs the behaviour pack; leaving with back discards
// the edits.
#include "app/addonmaker/EntityDocument.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

namespace app {

class AddonStatRow;
struct MobModel;

class AddonEditScreen : public engine::Component {
public:
    // Scene references.
    engine::Ref<engine::GameObject> rowsParent;
    std::function<AddonStatRow&(engine::GameObject& parent)> rowTemplate;
    engine::Ref<engine::ui::Button> backButton;
    engine::Ref<engine::ui::Button> saveButton;
    /// The creature's display name (its identifier when the list gives none).
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> identifierText;
    engine::Ref<engine::ui::Text> summonText;
    engine::Ref<engine::ui::Text> saveHintText;
    engine::Ref<engine::ui::InputField> packNameInputField;

    engine::Event<> BackButtonClicked;

    void Init(MobModel& mobModel);
    /// Writes the typed texts and installs; does nothing while saving is not possible.
    void SaveAndInstall();

    /// Why saving is not possible now, or "" when it is.
    const std::string& SaveProblem() const { return _saveProblem; }
    MobModel* CurrentMob() const { return currentMobModel; }
    const std::vector<engine::Ref<AddonStatRow>>& Rows() const { return _rows; }

    std::string TypeName() const override { return "AddonEditScreen"; }

protected:
    void OnCreated() override;

private:
    void RefreshSave();
    AddonStatRow& AddRow(const EntityStat& stat);

    std::optional<EntityDocument> _document;
    MobModel* currentMobModel = nullptr;
    std::vector<engine::Ref<AddonStatRow>> _rows;
    std::vector<EntityStat> _stats;  // as first shown, one per row
    std::string _saveProblem;
};

}  // namespace app
