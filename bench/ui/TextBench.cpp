// Shaping and layout of one card's texts (a name and a two-line description) in the
// scripts of the catalog: cold (text never laid out before, so every run is shaped) and
// warm (the same text again, as when a list rebuilds its cards).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/ui/TextShaper.h"

namespace {

using namespace engine::ui;

const std::vector<std::pair<std::string, std::string>> CARDS = {
    {"Moss Harbor", "Works in survival and creative. Tested on the latest game version."},
    {"Крепость Севера", "Крепость с тайными ходами, башнями и подземельем для исследования."},
    {"قلعة Steve الكبيرة", "خريطة مغامرة في الصحراء مع كنوز مخفية. Works with version 1.20 and later."},
    {"天空之城", "这是一座漂浮在云端的城市，有许多隐藏的房间、宝箱和需要解开的谜题，适合和朋友一起探索。"},
    {"पहाड़ी किला", "पहाड़ों के बीच एक किला, छिपे हुए कमरों और खज़ाने के साथ।"},
};

void LayCard(const std::string& name, const std::string& description) {
    TextLayout title = TextShaper::LayoutFitted({{name, std::nullopt}}, TextStyle{40, true}, 560, 46, false);
    TextLayout body = TextShaper::LayoutFitted({{description, std::nullopt}}, TextStyle{30}, 560, 70, true);
    benchmark::DoNotOptimize(title.Width + body.Width);
}

void CardTextsCold(benchmark::State& state) {
    const auto& card = CARDS[static_cast<size_t>(state.range(0))];
    int n = 0;
    for (auto _ : state) {
        // A number of its own makes every card's text new to the width cache.
        std::string suffix = " " + std::to_string(n++);
        LayCard(card.first + suffix, card.second + suffix);
    }
}
BENCHMARK(CardTextsCold)->DenseRange(0, static_cast<int>(CARDS.size()) - 1)->Unit(benchmark::kMicrosecond);

void CardTextsWarm(benchmark::State& state) {
    const auto& card = CARDS[static_cast<size_t>(state.range(0))];
    for (auto _ : state) LayCard(card.first, card.second);
}
BENCHMARK(CardTextsWarm)->DenseRange(0, static_cast<int>(CARDS.size()) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
