// Parameters: loading the player and bot templates and the weighted draws of types.
#include "game/parameters.h"

#include <string_view>

#include "DrovaCore.h"
#include "core/entry.h"
#include "core/lifetime.h"
#include "utils/scheme.h"

namespace {

const char* const kBotsFile = "data/cfg/bots.cfg";
const char* const kPlayerFile = "data/cfg/player.cfg";
const std::string kBotsComb = "Bots";
const std::string kSpecialComb = "SpecialTemplates";
const std::string kTemplatesComb = "Templates";
const std::string kPlayerTypeComb = "PlayerType";

// The names of the entries of a combination in file order, each with its weight (0 when the
// entry holds no number), and the weighted draw among them.
void ReadWeightedNames(const std::string& comb, std::vector<std::string>& names,
                       RanDiscrete& draw) {
    names.clear();
    std::vector<double> weights;
    // A view keeps the loop linear in the length of the combination.
    std::string_view rest = comb;
    while (!rest.empty()) {
        std::string entry(Scheme::Car(rest));
        names.push_back(Scheme::GetId(entry));
        weights.push_back(Scheme::GetDbl(entry, 0.0));
    }
    draw.Setup(weights);
}

// Every entry of a combination under its name; of two entries with one name the first counts.
void ReadTemplates(const std::string& comb, std::map<std::string, std::string>& templates) {
    templates.clear();
    std::string_view rest = comb;
    while (!rest.empty()) {
        std::string entry(Scheme::Car(rest));
        templates.emplace(Scheme::GetId(std::string(entry)), std::move(entry));
    }
}

void ReadNames(const std::string& comb, std::vector<std::string>& names) {
    names.clear();
    std::string_view rest = comb;
    while (!rest.empty()) {
        std::string name = Scheme::GetId(std::string(Scheme::Car(rest)));
        // GetPlayerTemplate hands names out into a buffer of a fixed size.
        if (name.size() >= DROVACORE_PLAYER_TEMPLATE_CAPACITY) {
            TraceLine("player type refused, its name is longer than " +
                      std::to_string(DROVACORE_PLAYER_TEMPLATE_CAPACITY - 1) + " characters");
            continue;
        }
        names.push_back(std::move(name));
    }
}

}  // namespace

Parameters::Parameters() : botTypeDist(""), specialDist(""), botsCfg(nullptr), playerCfg(nullptr) {}

Parameters::~Parameters() = default;

void Parameters::Build() {
    madeTemplates.clear();
    // A missing or broken file gives empty combinations, so its lists stay empty.
    botsCfg.Load((basePath + kBotsFile).c_str());
    playerCfg.Load((basePath + kPlayerFile).c_str());
    ReadWeightedNames(botsCfg.FindComb(kBotsComb), botTypes, botTypeDist);
    ReadWeightedNames(botsCfg.FindComb(kSpecialComb), specialTypes, specialDist);
    ReadTemplates(botsCfg.FindComb(kTemplatesComb), botTemplates);
    ReadNames(playerCfg.FindComb(kPlayerTypeComb), playerTypes);
    ReadTemplates(playerCfg.FindComb(kTemplatesComb), playerTemplates);
}

std::string Parameters::GetTemplate(const std::string& name) const {
    const auto found = botTemplates.find(name);
    return found == botTemplates.end() ? std::string() : found->second;
}
