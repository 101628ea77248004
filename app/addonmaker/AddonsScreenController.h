#pragma once
// The addons screen: the mob cards of one subgroup ("All", "New", "Favorites"), each
// opening the edit screen, with the option pop-up's edit, install and reset. It receives
// the parsed mob list at start-up; shown before that, it builds once the list is here.
#include "app/catalog/AddonMakerContent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace app {

class AddonEditScreen;
class MobPanel;
class OptPopup;

class AddonsScreenController : public engine::Component {
public:
    // Scene references.
    std::function<MobPanel&(engine::GameObject& parent)> cardTemplate;
    engine::Ref<engine::GameObject> cardParent;
    engine::Ref<engine::GameObject> addonsScreen;  // the list side, hidden while editing
    engine::Ref<AddonEditScreen> editScreen;
    engine::Ref<OptPopup> optPopup;

    /// Raised with the subgroup whose cards were just built.
    engine::Event<const std::string&> SubgroupShown;

    /// The mob list at start-up; a later one (a fresh file) replaces it and the cards of
    /// the shown subgroup are built again from it, scrolled to the same mob.
    void Init(AddonMakerContent content);
    const std::optional<AddonMakerContent>& Content() const { return _content; }

    void BuildCardSpawnList(const std::string& subgroup);
    static std::vector<MobModel*> GetListOfMobModelsBySubgroup(AddonMakerContent& parsedContentJson,
                                                               const std::string& subgroupKey);
    void OpenEditScreen(MobModel& mobModel);
    void OpenOptPopup(MobModel& mobModel);
    void OnLikeClicked(MobModel& mobModel);
    static void ResetMod(const MobModel& mobModel);

    const std::string& CurrentSubgroup() const { return _currentSubgroup; }
    std::vector<MobPanel*> Cards() const;

    std::string TypeName() const override { return "AddonsScreenController"; }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void Connect();
    void TakeFresh(AddonMakerContent fresh);

    std::optional<AddonMakerContent> _content;
    /// Lists replaced by a fresh one: the edit screen, the pop-up and loads under way
    /// may still hold their mobs, so they live for the run.
    std::vector<std::unique_ptr<AddonMakerContent>> _retired;
    std::string _currentSubgroup;
    bool _wantsFirstBuild = false;
    std::vector<engine::Connection> _connections;
    std::vector<engine::Connection> _cardConnections;
};

}  // namespace app
