#pragma once
// NameSearchScreen: looks a player name up at the account services and shows the player's
// identifier, former names, skin and cape. Each tap starts a lookup routine that replaces
// the one still running.
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Texture.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransfer.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

namespace app {

class NameRootScreen;
class TextCopyLine;

class NameSearchScreen : public engine::Component {
public:
    using LineTemplate = std::function<TextCopyLine&(engine::GameObject& parent)>;

    /// Hosts of the account API and the session server (settings lookup.account_api_url and
    /// lookup.session_url); either empty: the lookup is not configured.
    std::string accountApiUrl;
    std::string sessionUrl;
    std::string stringNotConfigured = "Skin lookup is not configured";
    std::string stringIdCopied = "Copied the player's id";
    std::string stringFormerNames = "Former names";
    std::string stringNoFormerNames = "No former names";

    engine::Ref<engine::ui::InputField> nameInputField;
    engine::Ref<engine::ui::Button> searchButton;
    engine::Ref<engine::ui::Button> generateButton;
    /// The player's current name, the headline of what was found.
    engine::Ref<engine::ui::Text> playerNameText;
    /// Copies the player's id; shown while a player is.
    engine::Ref<engine::ui::Button> copyIdButton;
    /// Says why nothing is shown: no such player, no connection, the service refused.
    engine::Ref<engine::ui::Text> messageText;
    /// The first child of the history container: "Former names" or "No former names".
    engine::Ref<engine::ui::Text> historyHeadline;
    /// Its first child stays; the history lines come after it.
    engine::Ref<engine::GameObject> nameHistoryContainer;
    LineTemplate copyLineTemplate;
    /// The 3D player model (its layers' renderers wear the skin) and the cape model.
    engine::Ref<engine::GameObject> skinModel;
    engine::Ref<engine::GameObject> capeModel;
    engine::Ref<engine::GameObject> historyUnavailable;
    engine::Ref<NameRootScreen> rootScreen;

    void OnSubmitButtonClicked();
    void OnGenerateButtonClicked();
    void OnCopyIdClicked();
    /// The id of the player shown; empty while none is.
    const std::string& Identifier() const { return _id; }
    /// The message shown, empty when none is.
    std::string Message() const;
    bool Configured() const { return !accountApiUrl.empty() && !sessionUrl.empty(); }

    /// The last pictures fetched (owned here, destroyed with the screen or the next picture).
    engine::Ref<engine::Texture> SkinTexture() const { return _skin; }
    engine::Ref<engine::Texture> CapeTexture() const { return _cape; }
    bool SkinShown() const;
    /// The model shows the player's own skin (not the default one under a cape).
    bool PlayersSkinShown() const { return _skinIsPlayers && SkinShown(); }
    bool CapeShown() const;
    /// A model on a shown page whose every renderer wears its fetched picture.
    bool SkinModelShown() const { return ModelWears(skinModel.Get(), _skin); }
    bool CapeModelShown() const { return ModelWears(capeModel.Get(), _cape); }
    int LookupsRunning() const { return _running; }

    std::string TypeName() const override { return "NameSearchScreen"; }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    struct Running;
    engine::Routine FindInfo();
    /// Sends a GET whose answer may unpack to at most `maxBytes`, cut off while it arrives.
    static engine::Task<engine::HttpResponse> Fetch(const std::string& url, uint64_t maxBytes, engine::HttpTransfer& transfer);
    /// Checks and decodes a picture answer into a new point-filtered texture; null (logged)
    /// when the answer failed or was refused.
    static engine::Ref<engine::Texture> ReadPicture(const engine::HttpResponse& response, const char* what);
    /// Puts a new picture on every layer of `model` (the old one is destroyed) and shows it.
    void DressModel(engine::GameObject* model, engine::Ref<engine::Texture>& slot, engine::Ref<engine::Texture> texture);
    static bool ModelWears(const engine::GameObject* model, const engine::Ref<engine::Texture>& texture);
    void ClearHistoryLines();
    /// Forgets the player shown: name, id, former names, models and any message.
    void ClearPlayer();
    void ShowMessage(const std::string& message);

    engine::TweenHandle _press;
    engine::RoutineHandle _lookup;
    engine::Ref<engine::Texture> _skin;
    bool _skinIsPlayers = false;
    engine::Ref<engine::Texture> _cape;
    std::string _id;
    int _running = 0;
};

}  // namespace app
