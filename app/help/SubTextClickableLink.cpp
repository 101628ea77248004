/*
 * Splits the label's text around a phrase and rebuilds it as separate text parts under the same
 * object. The button is moved onto the phrase's part, so only that part reacts to taps.
 */
#include "app/help/SubTextClickableLink.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

std::vector<std::string> SubTextClickableLink::Pieces(const std::string& text, const std::string& phrase) {
    std::vector<std::string> pieces;
    // An empty phrase must be turned away here: it would match at every start without moving on,
    // and the loop would never end.
    if (phrase.empty() || text.find(phrase) == std::string::npos) return pieces;
    size_t start = 0;
    for (size_t at = text.find(phrase); at != std::string::npos; at = text.find(phrase, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + phrase.size();
    }
    pieces.push_back(text.substr(start));
    // Splitting "a X b X c" at "X" gives "a ", " b " and " c"; the phrase then goes in at index 1,
    // and its later occurrence stays out.
    pieces.insert(pieces.begin() + 1, phrase);
    return pieces;
}

void SubTextClickableLink::OnStart() {
    auto* own = Owner().GetComponent<engine::ui::Text>();
    if (!own || !textPartTemplate) return;
    const std::vector<std::string> pieces = Pieces(own->GetText(), url);
    if (pieces.empty()) return;
    own->SetText("");
    for (size_t i = 0; i < pieces.size(); ++i) {
        engine::ui::Text& part = textPartTemplate(Owner());
        if (i != 1) {
            part.SetText(pieces[i]);
            continue;
        }
        part.SetRichText(true);
        part.SetText("<color=blue>" + pieces[i] + "</color>");
        if (engine::ui::Button* link = button.Get()) {
            link->Owner().SetParent(part.Owner());
            auto& rect = *link->Owner().GetComponent<engine::ui::RectTransform>();
            // Stretched over the whole part, so the tap area follows the size of the text.
            rect.SetAnchors({0, 0}, {1, 1});
            rect.SetOffsetMin({0, 0});
            rect.SetOffsetMax({0, 0});
        }
    }
}

}  // namespace app
