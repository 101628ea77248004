/*
 * Keeps the mob list and turns one subgroup of it at a time into cards, then routes taps on them
 * to the edit screen, the pop-up or the favourite flag. The list and the screen's start can come
 * in either order: whichever is second triggers the first build, with _wantsFirstBuild carrying
 * the request across. Cards and handlers work on MobModel references into the stored list, so that
 * list must stay in place while they exist. _currentSubgroup guards against building the same
 * cards twice.
 */
#include "app/addonmaker/AddonsScreenController.h"

#include "app/addonmaker/AddonEditScreen.h"
#include "app/addonmaker/AddonMakerDownload.h"
#include "app/addonmaker/AddonMakerUtils.h"
#include "app/addonmaker/MobPanel.h"
#include "app/addonmaker/OptPopup.h"
#include "app/catalog/Constants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"

namespace app {

void AddonsScreenController::Init(AddonMakerContent content) {
    // Logged first, because content is moved from below.
    engine::Log::Info("Addon maker: {} creatures", content.ListOfMobModel.size());
    if (_content) {
        TakeFresh(std::move(content));
        return;
    }
    _content = std::move(content);
    Connect();
    // Set when the screen started, or a tab was tapped, before the list came. Only the wish is
    // remembered, not the key, so the first build shows StringAll.
    if (_wantsFirstBuild) {
        _wantsFirstBuild = false;
        BuildCardSpawnList(std::string(Constants::StringAll));
    }
}

// The handlers capture this, so their connections are kept as members and dropped in OnDestroyed.
void AddonsScreenController::Connect() {
    _connections.clear();
    if (optPopup) {
        _connections.push_back(optPopup->EditClicked.Subscribe([this](MobModel& m) { OpenEditScreen(m); }));
        _connections.push_back(optPopup->InstallClicked.Subscribe([](MobModel& m) { AddonMakerUtils::InstallMod(m); }));
        _connections.push_back(optPopup->ResetClicked.Subscribe([](MobModel& m) { ResetMod(m); }));
    }
    if (editScreen) {
        _connections.push_back(editScreen->BackButtonClicked.Subscribe([this] {
            if (editScreen) editScreen->Owner().SetActive(false);
            if (addonsScreen) addonsScreen->SetActive(true);
        }));
    }
}

void AddonsScreenController::OnStart() {
    // The screen's first frame: without the list there is nothing to build yet.
    if (_content) BuildCardSpawnList(std::string(Constants::StringAll));
    else _wantsFirstBuild = true;
}

// Handlers go first, then the textures. Retired lists are walked too, since their mobs can still
// hold loaded pictures.
void AddonsScreenController::OnDestroyed() {
    _cardConnections.clear();
    _connections.clear();
    if (_content)
        for (auto& mob : _content->ListOfMobModel) engine::Texture::Destroy(mob.loadedImageTexture);
    for (auto& retired : _retired)
        for (auto& mob : retired->ListOfMobModel) engine::Texture::Destroy(mob.loadedImageTexture);
}

// The pointers lead into parsedContentJson's own vector for the full list, so adding or removing
// mobs there would invalidate them. A key other than the two tested, even an unknown one, gives
// the full list.
std::vector<MobModel*> AddonsScreenController::GetListOfMobModelsBySubgroup(AddonMakerContent& parsedContentJson,
                                                                            const std::string& subgroupKey) {
    if (subgroupKey == Constants::StringNew) return parsedContentJson.ListOfNewMobModel();
    if (subgroupKey == Constants::StringFavorites) return parsedContentJson.ListOfFavoriteMobModel();
    std::vector<MobModel*> all;
    for (auto& mob : parsedContentJson.ListOfMobModel) all.push_back(&mob);
    return all;
}

void AddonsScreenController::BuildCardSpawnList(const std::string& subgroup) {
    if (!_content) {
        // Not marked as built: the first build follows the list.
        _wantsFirstBuild = true;
        return;
    }
    // Tapping the shown tab again keeps its cards. A caller that wants a rebuild has to clear
    // _currentSubgroup first.
    if (subgroup == _currentSubgroup) return;
    _currentSubgroup = subgroup;
    // The old cards' connections go before the cards themselves. The loop below needs
    // DestroyImmediate: it runs until the child count is zero, and a deferred destruction would
    // leave the count unchanged.
    _cardConnections.clear();
    if (!cardParent || !cardTemplate) return;
    while (cardParent->ChildCount() > 0) cardParent->GetChild(0).DestroyImmediate();
    for (MobModel* mob : GetListOfMobModelsBySubgroup(*_content, subgroup)) {
        MobPanel& card = cardTemplate(*cardParent);
        card.Init(*mob);
        _cardConnections.push_back(card.Clicked.Subscribe([this](MobModel& m) { OpenEditScreen(m); }));
        _cardConnections.push_back(card.OptClicked.Subscribe([this](MobModel& m) { OpenOptPopup(m); }));
        _cardConnections.push_back(card.LikeClicked.Subscribe([this](MobModel& m) { OnLikeClicked(m); }));
    }
    // Raised last, so listeners find the new cards in place.
    SubgroupShown.Raise(subgroup);
}

void AddonsScreenController::OpenEditScreen(MobModel& mobModel) {
    if (addonsScreen) addonsScreen->SetActive(false);
    if (editScreen) {
        // Init comes before activation, so the screen does not appear with the previous mob.
        editScreen->Init(mobModel);
        editScreen->Owner().SetActive(true);
    }
}

void AddonsScreenController::OpenOptPopup(MobModel& mobModel) {
    if (!optPopup) return;
    optPopup->Init(mobModel);
    optPopup->Owner().SetActive(true);
}

void AddonsScreenController::OnLikeClicked(MobModel& mobModel) {
    mobModel.SetIsFavorite(!mobModel.IsFavorite());
    // In Favorites the change alters which mobs belong, so the cards are built again; the key is
    // cleared because an equal one would return early. The other subgroups keep their cards.
    if (_currentSubgroup == Constants::StringFavorites) {
        _currentSubgroup.clear();
        BuildCardSpawnList(std::string(Constants::StringFavorites));
    }
}

void AddonsScreenController::ResetMod(const MobModel& mobModel) {
    // Runs on its own; a fault nobody awaits is logged by the engine.
    engine::Task<bool> reset = AddonMakerDownload::ReDownloadMobJson(mobModel.InternalName);
    (void)reset;
}

// Gives the cards in child order, leaving out children about to be destroyed and those without a
// MobPanel.
std::vector<MobPanel*> AddonsScreenController::Cards() const {
    std::vector<MobPanel*> cards;
    if (!cardParent) return cards;
    for (const auto& child : cardParent->Children())
        if (!child->IsDestroyPending())
            if (auto* card = child->GetComponent<MobPanel>()) cards.push_back(card);
    return cards;
}

}  // namespace app
