// The player skin lookup through the real binary against the account emulator.
#include "PagesSession.h"

#include <fstream>
#include <sstream>

#include "app/names/TextureDigest.h"
#include "engine/gfx/PngCodec.h"
#include "tools/account-emulator/Players.h"
#include "tools/account-emulator/SampleSkins.h"

namespace {

using nlohmann::json;
using testing_support::EmulatorProcess;
using Strings = std::vector<std::string>;

// Object paths, in one place for the navigation's layout.
const std::string OPEN_NICKNAMES = "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/BtnGroup11";
const std::string OPEN_SEARCH = "App/Canvas/Panels/NicknamesPanel/Content/Generator/Controls/BtnSearch";
const std::string SEARCH = "App/Canvas/Panels/NicknamesPanel/Content/Search/";
const std::string NAME = SEARCH + "Controls/Name";
const std::string BTN_SEARCH = SEARCH + "Controls/BtnSearch";
const std::string BTN_GENERATOR = SEARCH + "Controls/BtnGenerator";
const std::string HISTORY_LINE = SEARCH + "NameHistory/Line";
const std::string BTN_COPY_ID = SEARCH + "Player/BtnCopyId";
const std::string MODEL_VIEW = SEARCH + "Models/ModelView";
const std::string TURNTABLE = MODEL_VIEW + "/Turntable/";

// The players the account emulator knows, most of them named after the one thing that is special
// about them. The table in the failure test looks them up by these names, so a rename has to be
// made in both places. "Nobody" must stay out of this list, as it stands there for a name without
// a player.
const json PLAYERS = {{"players", json::array({
    {{"name", "Skinny"}, {"history", {"Old", "Old", "Old", "Skinny"}}},
    {{"name", "Caped"}, {"cape", true}},
    {{"name", "Slender"}, {"slim", true}},
    {{"name", "EmptyBody"}, {"faults", {{"lookupEmpty", true}}}},
    {{"name", "Broken"}, {"faults", {{"lookupStatus", 500}}}},
    {{"name", "NoHistory"}, {"faults", {{"historyStatus", 500}}}},
    {{"name", "NotArray"}, {"faults", {{"historyNotArray", true}}}},
    {{"name", "BadBase64"}, {"faults", {{"badBase64", true}}}},
    {{"name", "NotJson"}, {"faults", {{"texturesNotJson", true}}}},
    {{"name", "NoTextures"}, {"faults", {{"noTextures", true}}}},
    {{"name", "NoProfile"}, {"faults", {{"profileStatus", 503}}}},
    {{"name", "SkinFails"}, {"cape", true}, {"faults", {{"skinStatus", 500}}}},
    {{"name", "CapeFails"}, {"cape", true}, {"faults", {{"capeStatus", 500}}}},
    {{"name", "Wide"}, {"skinWidth", 2048}, {"skinHeight", 1024}, {"cape", true}},
    {{"name", "Heavy"}, {"faults", {{"skinPadBytes", 1100000}}}},
    {{"name", "OddId"}, {"id", "../../session/minecraft/profile/x"}},
    {{"name", "Slow"}, {"faults", {{"delayMs", 1200}}}},
    {{"name", "CapeOnly"}, {"skin", false}, {"cape", true}},
})}};

const std::string NO_PLAYER = "No player with this name";
const std::string UNREADABLE = "The player service sent an answer that could not be read. Try again later.";

// Adds the account emulator to the session. Tests call StartWithAccounts(), which ends on the
// search screen, and then LookUp() for each name; the page's state comes back as JSON from the
// "nicknames" probe. One test calls Start() alone to get an app without the lookup settings.
class SkinLookup : public testing_support::PagesSession {
protected:
    void StartWithAccounts() {
        _players.Write("players.json", PLAYERS.dump());
        _accounts = std::make_unique<EmulatorProcess>(
            std::string(BLOCKSHELF_BIN_DIR) + "/account-emulator",
            Strings{"--players", _players.Path() + "/players.json", "--request-log", _players.Path() + "/requests.log"});
        // The emulator must be running by now, because its address goes into the configuration.
        // One address is given with a slash at its end and the other without.
        Start({{"lookup", {{"account_api_url", _accounts->BaseUrl()}, {"session_url", _accounts->BaseUrl() + "/"}}}});
        OpenSearch();
    }
    /// The account services go away, as when the connection is lost.
    void StopAccounts() { _accounts.reset(); }
    // The frames between the taps let the nicknames page come up before its search button is
    // tapped.
    void OpenSearch() {
        Tap(OPEN_NICKNAMES);
        Send({{"cmd", "frames"}, {"n", 2}});
        Tap(OPEN_SEARCH);
        Send({{"cmd", "frames"}, {"n", 2}});
    }
    json Search() { return Probe("nicknames")["search"]; }
    // Returns the page's state after the transfers had up to 20 seconds to end and two more frames
    // ran. The idle answer is not checked here, so a test that cares looks at "lookupsRunning".
    // Not suited to a test that needs the lookup still in flight.
    json LookUp(const std::string& name) {
        Send({{"cmd", "type"}, {"path", NAME}, {"text", name}});
        Tap(BTN_SEARCH);
        Send({{"cmd", "idle"}, {"timeout", 20}});
        Send({{"cmd", "frames"}, {"n", 2}});
        return Search();
    }
    /// Request targets the emulator logged, in order.
    Strings Requests() {
        // Each line of the log is a JSON object of its own. A log that does not exist gives an
        // empty list.
        std::ifstream in(_players.Path() + "/requests.log");
        Strings out;
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line)["target"]);
        return out;
    }
    // Uses the emulator's own rule for making an id from a name, so it does not hold for a player
    // with an "id" of its own, such as OddId.
    static std::string Id(const std::string& name) { return tools::IdForName(name); }
    // Hashes the decoded pixels and not the PNG bytes, so the digest can be compared with the one
    // the page reports for its texture, whatever the file's compression.
    static std::string PixelsDigest(const std::vector<uint8_t>& png) {
        const engine::DecodeResult decoded = engine::PngCodec::Decode(png.data(), png.size());
        return app::PixelsSha256(decoded.Image.Pixels.data(), decoded.Image.Pixels.size());
    }

private:
    // Declared before the emulator, so the folder with the player list and the request log
    // outlives the process that uses it.
    testing_support::TempFolder _players;
    std::unique_ptr<EmulatorProcess> _accounts;
};

TEST_F(SkinLookup, APlayerWithASkinAndNoCapeShowsTheNameAsHeadlineTheFormerNamesUnderItAndTheSharpSkin) {
    StartWithAccounts();
    EXPECT_EQ(Probe("nicknames")["screen"], "Search");
    EXPECT_EQ(Search()["copyIdShown"], false);
    // Null means that no lookup has been made yet; a player without former names gets a headline
    // of its own, as checked further down.
    EXPECT_EQ(Search()["historyHeadline"], nullptr);
    const json s = LookUp("skinny");  // the service spells the current name its own way
    EXPECT_EQ(s["playerName"], "Skinny");
    EXPECT_EQ(s["identifier"], Id("Skinny"));
    EXPECT_EQ(s["message"], nullptr);
    EXPECT_EQ(s["historyHeadline"], "Former names");
    // The history is Old, Old, Old, Skinny: the repeats fold into one line and the current name is
    // left out, which leaves just "Old".
    EXPECT_EQ(s["historyLines"], json({"Old"}));
    EXPECT_EQ(s["historyUnavailable"], false);
    EXPECT_EQ(s["skinShown"], true);
    EXPECT_EQ(s["capeShown"], false);
    EXPECT_EQ(s["skin"]["width"], 64);
    EXPECT_EQ(s["skin"]["height"], 64);
    EXPECT_EQ(s["skin"]["pointFiltered"], true);
    // Equal digests show that the texture holds the service's pixels unchanged, neither scaled nor
    // blended.
    EXPECT_EQ(s["skin"]["sha256"], PixelsDigest(tools::SampleSkinPng("Skinny")));

    // The raw id is not shown; a small action copies it.
    EXPECT_EQ(s["copyIdShown"], true);
    Tap(BTN_COPY_ID);
    EXPECT_EQ(Clipboard(), Id("Skinny"));
    EXPECT_EQ(Toasts().back(), "Copied the player's id");

    // A history line copies its name like every copy line.
    Tap(HISTORY_LINE + "[0]");
    EXPECT_EQ(Clipboard(), "Old");

    // The next lookup replaces the lines (the headline stays) and shows the cape too.
    const json c = LookUp("Caped");
    EXPECT_EQ(c["playerName"], "Caped");
    // The line of the player before must be gone, not merely followed by new ones.
    EXPECT_EQ(c["historyLines"], json::array());
    EXPECT_EQ(c["historyHeadline"], "No former names");
    EXPECT_EQ(c["skinShown"], true);
    EXPECT_EQ(c["capeShown"], true);
    EXPECT_EQ(c["cape"]["sha256"], PixelsDigest(tools::SampleCapePng("Caped")));
    EXPECT_EQ(Get(SEARCH + "NameHistory/Headline")["ok"], true);

    Tap(BTN_GENERATOR);
    Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(Probe("nicknames")["screen"], "Generator");
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(SkinLookup, ACapeWithoutASkinIsWornByTheDefaultSkin) {
    StartWithAccounts();
    const json s = LookUp("CapeOnly");
    EXPECT_EQ(s["capeShown"], true);
    EXPECT_EQ(s["capeModelShown"], true);
    EXPECT_EQ(s["skinShown"], true);
    EXPECT_EQ(s["skinModelShown"], true);
    EXPECT_EQ(s["skinModelShape"], "classic");
    EXPECT_EQ(s["skin"]["width"], 64);
    // The default skin is not the picture of any player of the service.
    const std::string skin = s["skin"]["sha256"];
    // CapeOnly is in the list too: a sample picture can be made for that name, but the service
    // does not offer it, so the page must not show it.
    for (const char* name : {"CapeOnly", "Skinny", "Caped"}) EXPECT_NE(skin, PixelsDigest(tools::SampleSkinPng(name)));
    // A player whose own skin fails wears the same default skin under the cape.
    EXPECT_EQ(LookUp("SkinFails")["skin"]["sha256"], skin);
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(SkinLookup, ALostConnectionSaysSoAndClearsThePlayerShownBefore) {
    StartWithAccounts();
    // An ASSERT, because the checks that everything is cleared mean nothing unless a player with a
    // cape was on show before.
    ASSERT_EQ(LookUp("Caped")["capeShown"], true);
    StopAccounts();
    const json s = LookUp("Skinny");
    EXPECT_EQ(s["message"], "No connection to the player service. Check your connection, then press Search again.");
    EXPECT_EQ(s["identifier"], "");
    EXPECT_EQ(s["playerName"], "");
    EXPECT_EQ(s["copyIdShown"], false);
    EXPECT_EQ(s["historyHeadline"], nullptr);
    EXPECT_EQ(s["historyLines"], json::array());
    EXPECT_EQ(s["skinShown"], false);
    EXPECT_EQ(s["capeShown"], false);
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(SkinLookup, TheModelsWearThePicturesAndTurnTogetherWhenDragged) {
    StartWithAccounts();
    // The rect is x, y, width, height, so the middle is x + width / 2 and y + height / 2: a rect
    // of 100, 50, 200, 300 gives 200, 200. It is read once, and every pick below goes through this
    // same point, so different hits come from the models and not from the aim.
    const json rect = Get(MODEL_VIEW)["rect"];
    const json centre = {{"cmd", "pick"}, {"x", rect[0].get<float>() + rect[2].get<float>() / 2}, {"y", rect[1].get<float>() + rect[3].get<float>() / 2}};
    // A sideways drag of 360 takes the model from its front to its back, as the picks before and
    // after it show. The two frames let the turn take effect before the next pick.
    const auto turnHalfRound = [&] {
        Send({{"cmd", "drag"}, {"path", MODEL_VIEW}, {"dx", -360}, {"dy", 0}, {"frames", 10}});
        Send({{"cmd", "frames"}, {"n", 2}});
    };

    // Before any lookup nothing is shown, and a pick through the view hits nothing.
    EXPECT_EQ(Search()["skinShown"], false);
    EXPECT_EQ(Search()["capeShown"], false);
    // Shows that the point hits nothing by itself, so the hits below do come from the models a
    // lookup brings up.
    EXPECT_EQ(Send(centre)["hit"], false);

    json s = LookUp("Skinny");
    EXPECT_EQ(s["skinModelShown"], true);
    EXPECT_EQ(s["skinModelShape"], "classic");
    EXPECT_EQ(s["capeModelShown"], false);
    EXPECT_EQ(s["cape"], nullptr);
    // The model's middle is the body's front, mapped onto the skin's body overlay rect.
    json pick = Send(centre);
    // Stops here on a miss, since the checks below read members that describe a hit.
    ASSERT_EQ(pick["hit"], true);
    EXPECT_EQ(pick["view"], MODEL_VIEW);
    EXPECT_EQ(pick["object"], TURNTABLE + "SkinModel/OuterLayer");
    EXPECT_EQ(pick["tag"], "outer.body.front");
    EXPECT_EQ(pick["textureSize"], json({64, 64}));
    const int x = pick["pixel"][0], y = pick["pixel"][1];
    // In the 64 x 64 skin layout the front of the body's overlay covers columns 20 to 27 and, from
    // the top, rows 36 to 47. The pixel rows here count from the bottom, so the range is 64 - 48 =
    // 16 up to, but not including, 64 - 36 = 28.
    EXPECT_TRUE(x >= 20 && x < 28 && y >= 16 && y < 28) << pick.dump();

    // Turned round, the same point hits the back: there is no cape to hit.
    turnHalfRound();
    // The turn outlasts the lookups that follow: the later picks still look at the back, which is
    // where a cape hangs.
    EXPECT_EQ(Send(centre)["tag"], "outer.body.back");

    // A player with a cape: it hangs behind the back and wears the cape picture.
    s = LookUp("Caped");
    EXPECT_EQ(s["skinModelShown"], true);
    EXPECT_EQ(s["capeModelShown"], true);
    // Without another drag the same point now hits the cape, which covers the back hit a moment
    // ago.
    pick = Send(centre);
    EXPECT_EQ(pick["object"], TURNTABLE + "CapeModel");
    EXPECT_EQ(pick["tag"], "cape.front");
    EXPECT_EQ(pick["textureSize"], json({64, 32}));

    // A slim skin puts the model into the slim shape; the cape of the last player is gone.
    s = LookUp("Slender");
    EXPECT_EQ(s["skinModelShape"], "slim");
    EXPECT_EQ(s["skinModelShown"], true);
    EXPECT_EQ(s["capeShown"], false);
    EXPECT_EQ(s["capeModelShown"], false);
    // The back can be hit again, so the cape model is really out of the way and not just reported
    // as hidden.
    EXPECT_EQ(Send(centre)["tag"], "outer.body.back");
    s = LookUp("Skinny");
    EXPECT_EQ(s["skinModelShape"], "classic");
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(SkinLookup, EachFailureSaysWhichAndEndsTheLookupWhereItHappened) {
    StartWithAccounts();
    // The rows below fill these members by position, so their order must not change without the
    // rows.
    struct Row {
        std::string name;
        bool found;  // the player's id and name are shown
        Strings lines;
        bool historyUnavailable, skin, cape;
        std::string message;  // "" : none
    };
    // All rows run in one app, so each also checks that nothing of the row before stays: CapeFails
    // must show no cape right after SkinFails showed one. A history refused with an error still
    // lets the skin load, while NotArray ends with the player's name and no skin.
    const Row rows[] = {
        {"EmptyBody", false, {}, false, false, false, NO_PLAYER},
        {"NoHistory", true, {}, true, true, false, ""},
        {"NotArray", true, {}, false, false, false, ""},
        {"BadBase64", true, {}, false, false, false, ""},
        {"NotJson", true, {}, false, false, false, ""},
        {"NoTextures", true, {}, false, false, false, ""},
        {"NoProfile", true, {}, false, false, false, "The player service refused the skin (error 503). Try again later."},
        {"SkinFails", true, {}, false, true, true, ""},  // the default skin wears the cape
        {"CapeFails", true, {}, false, true, false, ""},
        {"Wide", true, {}, false, true, true, ""},
        {"Heavy", true, {}, false, false, false, ""},
        {"Broken", false, {}, false, false, false, "The player service refused the lookup (error 500). Try again later."},
        {"Nobody", false, {}, false, false, false, NO_PLAYER},
        {"OddId", false, {}, false, false, false, UNREADABLE},
    };
    for (const Row& row : rows) {
        const json s = LookUp(row.name);
        // A player who was found keeps the id and name on show even when a later step fails;
        // otherwise both are empty strings, not null.
        EXPECT_EQ(s["identifier"], row.found ? Id(row.name) : "") << row.name;
        EXPECT_EQ(s["playerName"], row.found ? row.name : "") << row.name;
        EXPECT_EQ(s["copyIdShown"], row.found) << row.name;
        EXPECT_EQ(s["historyLines"].get<Strings>(), row.lines) << row.name;
        EXPECT_EQ(s["historyUnavailable"], row.historyUnavailable) << row.name;
        EXPECT_EQ(s["skinShown"], row.skin) << row.name;
        EXPECT_EQ(s["capeShown"], row.cape) << row.name;
        // The page reports null, not an empty string, when there is no message.
        EXPECT_EQ(s["message"], row.message.empty() ? json(nullptr) : json(row.message)) << row.name;
        // A failed lookup must end as well; one left running would show here.
        EXPECT_EQ(s["lookupsRunning"], 0) << row.name;
    }
    // Read once, after all the rows, so it covers the requests of every lookup above.
    const Strings requests = Requests();
    const auto requested = [&](const std::string& target) { return std::find(requests.begin(), requests.end(), target) != requests.end(); };
    // A refused identifier goes into no further request.
    EXPECT_TRUE(requested("/users/profiles/minecraft/OddId"));
    // OddId's identifier is a path with "../" steps. Had it been put into an address, this path
    // would turn up among the targets; the check before makes sure that the lookup itself did go
    // out.
    for (const std::string& target : requests) EXPECT_EQ(target.find("/session/minecraft/profile/x"), std::string::npos);
    EXPECT_TRUE(LogHas("identifier is not plain hexadecimal"));
    EXPECT_TRUE(LogHas("1024 a side"));
    // Heavy's skin is padded with 1100000 bytes, which is 51424 more than the limit named in this
    // line.
    EXPECT_TRUE(LogHas("is over 1048576"));
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(SkinLookup, NamesGoIntoThePathPercentEncodedAndAnEmptyNameAsNothing) {
    StartWithAccounts();
    // An empty name is still sent, with nothing after the last slash.
    LookUp("");
    // Space, slash and question mark become %20, %2F and %3F, and the two UTF-8 bytes of the u
    // with dots become %C3 and %BC. Left as it is, the slash would start another path segment and
    // the question mark a query.
    LookUp("a b/\xC3\xBC?x");
    const Strings requests = Requests();
    // Exactly two: neither name finds a player, so no request for a history or a profile follows.
    // It is an ASSERT because the lines below index into the list.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], "/users/profiles/minecraft/");
    EXPECT_EQ(requests[1], "/users/profiles/minecraft/a%20b%2F%C3%BC%3Fx");
    EXPECT_EQ(Search()["identifier"], "");
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(SkinLookup, ASecondLookupReplacesOneStillInFlight) {
    StartWithAccounts();
    // Typed and tapped by hand, because LookUp() would wait for the transfers to end and the slow
    // one would no longer be in flight.
    Send({{"cmd", "type"}, {"path", NAME}, {"text", "Slow"}});
    Tap(BTN_SEARCH);
    // A few frames are enough for the lookup to start, while its answer is held back for 1200 ms.
    Send({{"cmd", "frames"}, {"n", 3}});
    EXPECT_EQ(Search()["lookupsRunning"], 1);
    const json s = LookUp("Skinny");
    EXPECT_EQ(s["identifier"], Id("Skinny"));
    EXPECT_EQ(s["historyLines"], json({"Old"}));
    Wait(2);  // longer than the slow answer
    // The slow answer was due after 1.2 seconds and the wait was 2, so a late answer that still
    // counted would have replaced Skinny by now.
    EXPECT_EQ(Search()["identifier"], Id("Skinny"));
    EXPECT_EQ(Search()["lookupsRunning"], 0);
    // The replaced lookup must not go on to its next step either, which would be asking for the
    // names of Slow's id.
    for (const std::string& target : Requests()) EXPECT_EQ(target.find(Id("Slow") + "/names"), std::string::npos) << target;
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(SkinLookup, WithoutTheHostSettingsTheSearchButtonSaysLookupIsNotConfigured) {
    // Without the "lookup" member in the configuration the app has no account addresses. The
    // search screen still opens, and only the button tells the user.
    Start();
    OpenSearch();
    Send({{"cmd", "type"}, {"path", NAME}, {"text", "Skinny"}});
    Tap(BTN_SEARCH);
    Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(Search()["configured"], false);
    // Compares the whole list, so a second toast would fail the test as well.
    EXPECT_EQ(Toasts(), Strings{"Skin lookup is not configured"});
    EXPECT_EQ(app->Quit(), 0);
}

}  // namespace

namespace {

TEST_F(SkinLookup, EditOpensTheFoundSkinInTheSkinMakerAsANewUnsavedSkin) {
    StartWithAccounts();
    const std::string edit = SEARCH + "Models/BtnEditSkin";
    LookUp("Wide");  // 2048 x 1024: no skin the editor takes
    // The lookup does show this skin, as the failure test checks, so the button's state depends on
    // the size and not merely on a skin being there.
    EXPECT_EQ(Send({{"cmd", "get"}, {"path", edit}})["activeSelf"], false);
    LookUp("Skinny");
    ASSERT_EQ(Send({{"cmd", "get"}, {"path", edit}})["activeSelf"], true);
    // Kept before the tap, because the tap leaves the search screen and the editor's texture is
    // compared with this one.
    const json found = Search()["skin"];
    Tap(edit);
    Send({{"cmd", "frames"}, {"n", 3}});
    const json editor = Probe("skinmaker");
    EXPECT_EQ(editor["editing"], true);
    // The skin counts as unsaved: opening it in the editor must not store it.
    EXPECT_EQ(editor["isSave"], false);
    EXPECT_EQ(editor["texture"]["width"], found["width"]);
    EXPECT_EQ(Probe("navigation")["panel"], 4);
}

}  // namespace
