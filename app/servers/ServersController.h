#pragma once
// ServersController: the servers page. Owns the server items built from the servers file,
// their cards while the page is shown, and the description panel with its copy buttons.
#include "app/catalog/Catalog.h"
#include "app/catalog/ModContentData.h"
#include "app/catalog/ServersContent.h"
#include "app/servers/ServerIcons.h"
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class RawImage;
class Text;
}  // namespace engine::ui

namespace app {

class Downloader;
class ServerCard;

class ServersController : public engine::Component {
public:
    using CardTemplate = std::function<ServerCard&(engine::GameObject& parent)>;

    std::vector<ServersContent> Servers;
    std::vector<ModContentData*> allObjList;
    std::vector<engine::Ref<ServerCard>> CurrentServerList;

    CardTemplate firstServerTemplate;
    CardTemplate serverTemplate;
    engine::Ref<engine::GameObject> listContent;
    engine::Ref<engine::GameObject> descriptionPanel;
    engine::Ref<engine::ui::RawImage> descriptionIcon;
    engine::Ref<engine::ui::Text> descriptionName;
    engine::Ref<engine::ui::Text> descriptionText;
    engine::Ref<engine::ui::Text> descriptionAddress;
    engine::Ref<engine::ui::Text> descriptionPort;
    engine::Ref<engine::ui::Button> btnCopyAddress;
    engine::Ref<engine::ui::Button> btnCopyPort;
    /// Fetches icons that have no local copy yet (optional).
    engine::Ref<Downloader> downloader;
    std::string stringShowAlertMain = "Copied to clipboard";

    /// Wires the copy buttons; the scene calls it once it has set the references.
    void WireButtons();
    /// Builds allObjList from Servers across frames (icons are read first); returns at once.
    /// A list built again (a fresh servers file) replaces the last one; a page shown
    /// then is rebuilt in place, keeping the server at its top where it still exists.
    void InitListModContentData();
    /// Creates the first cards of allObjList, and the next ones as the list is scrolled
    /// towards its end (CARDS_PER_STEP whenever less than a view of cards is left below).
    void InitListAll();
    /// Far more than a view holds, few enough to make inside a frame.
    static constexpr size_t CARDS_PER_STEP = 30;
    /// Destroys the cards and scrolls the list back to its start.
    void ClearMainList();
    void ShowDescription(ServerCard& card);
    void HideDescription();
    bool DescriptionShown() const;
    void CopyAddress();
    void CopyPort();

    const ServerIcons& Icons() const { return _icons; }
    bool Building() const { return _building; }

    std::string TypeName() const override { return "ServersController"; }

protected:
    void OnDestroyed() override;

private:
    engine::Routine BuildItems(std::vector<ServersContent> servers);
    void AddCards(size_t count);
    engine::Routine AddCardsAsScrolled();
    void TakeItems(Catalog records, std::vector<ModContentData*> list);
    bool PageShown() const;
    void RebuildShownCards();
    void CopyField(const engine::Ref<engine::ui::Text>& field);
    void FetchMissingIcon(const std::string& path);
    void RefreshCards(const std::string& path);

    Catalog _records;  // the servers' records and their texts
    /// Records of lists replaced by a fresh one; a card or a pending icon refresh may
    /// still point at them, so they live for the run.
    std::vector<std::unique_ptr<Catalog>> _retiredRecords;
    engine::RoutineHandle _buildRoutine;
    ServerIcons _icons;
    bool oneClickServer = false;
    bool _building = false;
    engine::RoutineHandle _adding;
};

}  // namespace app
