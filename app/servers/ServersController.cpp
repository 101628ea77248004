/*
 * Builds server items from the raw server list and shows them as cards with a description panel.
 * InitListModContentData starts BuildItems, which loads local icons across frames and hands the
 * finished list to TakeItems; InitListAll makes cards from it, the first batch at once and the
 * rest as the user scrolls. CurrentServerList grows in step with allObjList, its size being the
 * index AddCards continues from. Icons with no local file are downloaded and put on the matching
 * cards later.
 */
#include "app/servers/ServersController.h"

#include "app/catalog/Local.h"
#include "app/packs/AndroidBridge.h"
#include "app/remote/Downloader.h"
#include "app/servers/ServerCard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/encoding/DisplayText.h"
#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollAhead.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <set>

namespace app {

using engine::Log;

void ServersController::WireButtons() {
    if (btnCopyAddress) btnCopyAddress->AddListener([this] { CopyAddress(); });
    if (btnCopyPort) btnCopyPort->AddListener([this] { CopyPort(); });
}

// The paths are cleared here, so the release in the destructor of _icons finds nothing left to do.
void ServersController::OnDestroyed() { _icons.DestroyAll(); }

void ServersController::InitListModContentData() {
    // A fresh servers file while the last one is still being read: only the fresh one counts.
    if (_building) StopRoutine(_buildRoutine);
    _building = true;
    _buildRoutine = StartRoutine(BuildItems(Servers));
}

// Takes its own copy of the servers, since Servers can be filled again while the routine waits on
// a file. Records and list stay local until TakeItems, so a build stopped halfway leaves the list
// in use untouched.
engine::Routine ServersController::BuildItems(std::vector<ServersContent> servers) {
    Catalog records;
    std::vector<ModContentData*> list;
    // Keeps an absent field apart from an empty one; the text goes into the catalog that travels
    // with the items.
    auto keep = [&records](const std::optional<std::string>& text) -> RecordText {
        if (!text) return std::nullopt;
        return records.KeepText(*text);
    };
    for (const ServersContent& server : servers) {
        ModContentData* item = &records.Create();
        item->Name = keep(server.Name);
        item->Description = keep(server.Description);
        item->AddressServer = keep(server.IPAddress);
        item->PortServer = keep(server.Port);
        item->UrlPathIcon = keep(server.LebuiIcon);
        const std::string icon = server.LebuiIcon.value_or("");
        // An icon already in the cache is not read again; one with no local file is left to
        // FetchMissingIcon, once its card is made.
        if (!icon.empty() && engine::Files::Exists(Local::Path() + icon) && !_icons.Find(icon)) {
            // One unreadable icon is skipped (logged); every server is still listed.
            engine::Task<std::vector<uint8_t>> read = ReadServerIconFile(icon);
            try {
                std::vector<uint8_t> bytes = co_await read;
                StoreServerIcon(_icons, icon, bytes);
            } catch (const std::exception& e) {
                Log::Error("Servers list: icon {} cannot be read: {}", icon, e.what());
            }
        }
        list.push_back(item);
    }
    // Integer division marks the first fifth as new: 12 servers give 2, fewer than 5 give none.
    const size_t fresh = list.size() / 5;
    for (size_t i = 0; i < fresh; ++i) list[i]->IsNew = true;
    _building = false;
    Log::Info("Servers list: {} servers, {} new", list.size(), fresh);
    TakeItems(std::move(records), std::move(list));
}

void ServersController::InitListAll() {
    if (!listContent) return;
    StopRoutine(_adding);
    AddCards(CARDS_PER_STEP);
    if (CurrentServerList.size() < allObjList.size()) _adding = StartRoutine(AddCardsAsScrolled());
}

// Adds at most one batch per frame, waiting a frame first so that new cards can be laid out before
// the space below them is measured. With 70 servers, InitListAll makes 30 and this adds 30, then
// 10, and ends. Without a RectTransform there is nothing to measure, and batches follow frame
// after frame.
engine::Routine ServersController::AddCardsAsScrolled() {
    while (CurrentServerList.size() < allObjList.size()) {
        co_await engine::WaitFrame{};
        engine::GameObject* content = listContent.Get();
        if (!content) co_return;
        auto* rect = content->GetComponent<engine::ui::RectTransform>();
        if (!rect || engine::ui::RowsRunOutSoon(*rect)) AddCards(CARDS_PER_STEP);
    }
}

void ServersController::AddCards(size_t count) {
    engine::GameObject* content = listContent.Get();
    if (!content) return;
    // The end is worked out once from the starting size, because each pass makes CurrentServerList
    // longer. With 30 cards and 70 items, i runs from 30 to 59.
    for (size_t i = CurrentServerList.size(), end = std::min(allObjList.size(), i + count); i < end; ++i) {
        ServerCard& card = i == 0 ? firstServerTemplate(*content) : serverTemplate(*content);
        card.TemplateIndex = i == 0 ? 0 : 1;
        card.ThisModContentData = allObjList[i];
        CurrentServerList.emplace_back(&card);
        card.InitMod();
        const std::string icon = allObjList[i]->UrlPathIcon.Copy();
        card.TrySetImage(_icons.Find(icon));
        if (!card.HasImage() && !icon.empty()) FetchMissingIcon(icon);
        engine::Ref<ServerCard> ref(&card);
        if (card.thisModBtn) card.thisModBtn->AddListener([this, ref] {
            if (ServerCard* c = ref.Get()) ShowDescription(*c);
        });
    }
}

void ServersController::FetchMissingIcon(const std::string& path) {
    // The card's own fetch: only for an icon with no local copy, once per page opening.
    Downloader* d = downloader.Get();
    if (!d || engine::Files::Exists(Local::Path() + path)) return;
    engine::Ref<ServersController> self(this);
    d->DownloadFile(path, Local::Path() + path, path, true, false, [self, path](bool landed) {
        ServersController* s = self.Get();
        if (!s || !landed) return;
        // The lambda captures nothing and takes its values as parameters: those live in the
        // coroutine's frame, while captures would go with the temporary lambda at the first wait.
        s->StartRoutine([](engine::Ref<ServersController> self, std::string path) -> engine::Routine {
            engine::Task<std::vector<uint8_t>> read = ReadServerIconFile(path);
            std::vector<uint8_t> bytes;
            try {
                bytes = co_await read;
            } catch (const std::exception& e) {
                Log::Error("Servers list: icon {} cannot be read: {}", path, e.what());
                co_return;
            }
            if (ServersController* s = self.Get())
                if (StoreServerIcon(s->_icons, path, bytes)) s->RefreshCards(path);
        }(self, path));
    });
}

void ServersController::RefreshCards(const std::string& path) {
    // Goes through the whole list because several servers may share one icon path.
    for (auto& ref : CurrentServerList)
        if (ServerCard* card = ref.Get())
            if (card->ThisModContentData && card->ThisModContentData->UrlPathIcon.value_or("") == path)
                card->TrySetImage(_icons.Find(path));
}

void ServersController::ClearMainList() {
    // Comes before the clearing: a routine left running would see an empty list and fill it with
    // cards again.
    StopRoutine(_adding);
    if (CurrentServerList.empty()) return;
    // The scrolled object is reached as the first card's parent, so this is done while that card
    // still exists.
    if (ServerCard* first = CurrentServerList.front().Get())
        if (engine::GameObject* parent = first->Owner().Parent())
            if (auto* rect = parent->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    for (auto& ref : CurrentServerList)
        if (ServerCard* card = ref.Get()) card->Owner().Destroy();
    CurrentServerList.clear();
}

// The oneClickServer flag turns away a call made while another is still filling the panel. The
// card must have its item set, as AddCards does before it wires the tap.
void ServersController::ShowDescription(ServerCard& card) {
    if (oneClickServer) return;
    oneClickServer = true;
    const ModContentData& item = *card.ThisModContentData;
    if (engine::ui::RawImage* image = descriptionIcon.Get()) {
        if (engine::Texture* texture = _icons.Find(item.UrlPathIcon.Copy()).Get()) {
            image->SetTexture(engine::Ref<engine::Texture>(texture), item.UrlPathIcon.Copy());
            // A wide icon keeps its proportions in the image's rect by stretching the width.
            const engine::Vec2 size = image->Owner().GetComponent<engine::ui::RectTransform>()->Rect().Size();
            image->Owner().SetLocalScale(DescriptionIconScale(size, texture->Width(), texture->Height()));
        } else {
            image->SetTexture({});
        }
    }
    using engine::DisplayText;
    if (descriptionName) descriptionName->SetText(DisplayText::Line(item.Name.value_or("")));
    if (descriptionText) descriptionText->SetText(DisplayText::Paragraphs(item.Description.value_or("")));
    if (descriptionAddress) descriptionAddress->SetText(DisplayText::Line(item.AddressServer.value_or("")));
    if (descriptionPort) descriptionPort->SetText(DisplayText::Line(item.PortServer.value_or("")));
    if (descriptionPanel) descriptionPanel->SetActive(true);
    oneClickServer = false;
}

void ServersController::HideDescription() {
    if (descriptionPanel) descriptionPanel->SetActive(false);
}

bool ServersController::DescriptionShown() const { return descriptionPanel && descriptionPanel->ActiveSelf(); }

void ServersController::CopyAddress() { CopyField(descriptionAddress); }
void ServersController::CopyPort() { CopyField(descriptionPort); }

void ServersController::CopyField(const engine::Ref<engine::ui::Text>& field) {
    if (!field) return;
    // Copies the label's text, which ShowDescription has already passed through DisplayText, so
    // the user gets what is on screen. The clipboard is set before the toast, and a toast that
    // throws is replaced by a log line.
    engine::ui::UiSystem::Of(GetScene()).GetClipboard().SetText(field->GetText());
    try {
        AndroidBridge::InsBridge().ShowToastShort(stringShowAlertMain);
    } catch (const std::exception&) {
        Log::Info("{}", stringShowAlertMain);
    }
}

}  // namespace app
