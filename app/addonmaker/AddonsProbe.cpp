/*
 * Takes a snapshot of the addon maker as JSON: the mob list, the cards built for the current
 * subgroup, the edit screen and the pop-up. AddonsProbe walks the controller and leaves the edit
 * screen to Edit, and both read the live widgets, so texts and switches are reported as they are
 * on screen. An absent mob, screen or pop-up becomes null, while an absent text widget reads as an
 * empty string.
 */
#include "app/addonmaker/AddonsProbe.h"

#include "app/addonmaker/AddonEditScreen.h"
#include "app/addonmaker/AddonStatRow.h"
#include "app/addonmaker/AddonsScreenController.h"
#include "app/addonmaker/MobPanel.h"
#include "app/addonmaker/OptPopup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace app {

using nlohmann::json;

namespace {

const char* StateName(MobFileState state) {
    switch (state) {
        case MobFileState::Loading: return "loading";
        case MobFileState::Ready: return "ready";
        case MobFileState::Failed: return "failed";
        // A state without a case of its own also reads as "none".
        default: return "none";
    }
}

// Keeps a missing text (null) apart from an empty one ("").
json Optional(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }

template <typename T>
std::string TextOf(const engine::Ref<T>& t) {
    // An unset reference gives "", the same as a widget with no text, so the two cannot be told
    // apart in the output.
    return t ? t->GetText() : std::string();
}

json Edit(const AddonEditScreen& edit) {
    // Started as an array so that no rows gives [] and not null. Rows that are gone are skipped,
    // so a position here need not match the stat's index; the label identifies the row.
    json rows = json::array();
    for (const auto& row : edit.Rows()) {
        if (!row) continue;
        rows.push_back({{"label", row->Label()},
                        {"text", row->GetValue()},
                        {"readOnlyValue", Optional(row->Unreadable())},
                        {"range", row->RangeHint()},
                        {"invalid", row->Invalid()}});
    }
    // Null before the first Init and after one that could not use the mob's file; saveProblem then
    // tells the reason if Init has run.
    MobModel* mob = edit.CurrentMob();
    return {{"shown", edit.Owner().ActiveInHierarchy()},
            {"mob", mob ? json(mob->InternalName) : json(nullptr)},
            {"title", TextOf(edit.titleText)},
            {"identifier", TextOf(edit.identifierText)},
            {"summon", TextOf(edit.summonText)},
            {"rows", rows},
            {"packName", TextOf(edit.packNameInputField)},
            {"saveEnabled", edit.saveButton && edit.saveButton->Interactable()},
            {"saveProblem", edit.SaveProblem()}};
}

}  // namespace

json AddonsProbe(const AddonsScreenController& controller) {
    json out;
    const auto& content = controller.Content();
    // Tells a list that has not arrived from one that arrived empty: mobs is [] in both cases.
    out["listArrived"] = content.has_value();
    json mobs = json::array();
    if (content) {
        for (const MobModel& mob : content->ListOfMobModel) {
            mobs.push_back({{"InternalName", mob.InternalName},
                            {"DisplayName", Optional(mob.DisplayName)},
                            {"favorite", mob.IsFavorite()},
                            {"entity", StateName(mob.EntityState)},
                            {"image", StateName(mob.ImageState)}});
        }
    }
    out["mobs"] = mobs;
    out["subgroup"] = controller.CurrentSubgroup();
    json cards = json::array();
    for (MobPanel* card : controller.Cards()) {
        MobModel* mob = card->Mob();
        // The picture flag comes from the texture the card's image holds, not from the mob's
        // ImageState, so the two can be compared. Missing widgets read as false or alpha 0, and
        // enabled needs both of the card's buttons to be present and interactable.
        cards.push_back({{"InternalName", mob ? json(mob->InternalName) : json(nullptr)},
                         {"title", TextOf(card->titleText)},
                         {"favorite", card->likeToggle && card->likeToggle->IsOn()},
                         {"picture", card->mobImage && card->mobImage->GetTexture().Valid()},
                         {"loadingAlpha", card->loadingGroup ? card->loadingGroup->Alpha() : 0.f},
                         {"enabled", card->thisMobBtn && card->thisMobBtn->Interactable() && card->optBtn &&
                                         card->optBtn->Interactable()}});
    }
    out["cards"] = cards;
    // Null means the controller has no edit screen; one that exists but is hidden is still written
    // out, with shown false.
    out["edit"] = controller.editScreen ? Edit(*controller.editScreen) : json(nullptr);
    if (controller.optPopup) {
        // The mob is reported whether or not the pop-up is shown, so shown has to be read along
        // with it.
        MobModel* mob = controller.optPopup->currentMobModel;
        out["popup"] = {{"shown", controller.optPopup->Shown()},
                        {"mob", mob ? json(mob->InternalName) : json(nullptr)}};
    } else {
        out["popup"] = nullptr;
    }
    return out;
}

}  // namespace app
