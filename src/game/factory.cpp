// Parameters::CreateActor: the one place where creatures are made from their templates.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "creatures/actor.h"
#include "game/parameters.h"
#include "utils/card_loops.h"
#include "utils/scheme.h"

namespace {

const std::string kTemplateKey = "Template";
const std::string kSpecialTemplateOpen = "(Template ";
const std::string kSpecialTemplateClose = ")";

// The "UserTemplate" setting, read anew at every call and cut to 49 characters.
std::string UserTemplate() {
    return ReadUserTemplateSetting();
}

// Names already expanded in one resolution. A reference to one of them is part of a cycle (or
// a repeat) and resolves to empty text, so that resolution always ends.
class Resolution {
public:
    explicit Resolution(std::map<std::string, std::string>& templates) : templates(templates) {}

    // The text of the template name. A name the map does not hold gives empty text and is left
    // in the map under that name with empty text.
    std::string Expand(const std::string& name) {
        if (!expanded.insert(name).second) {
            return "";
        }
        return templates[name];
    }

private:
    std::map<std::string, std::string>& templates;
    std::set<std::string> expanded;
};

// The entry of names at the index draw gives; "" when there are no names.
std::string Draw(const std::vector<std::string>& names, RanDiscrete& draw) {
    if (names.empty()) {
        return "";
    }
    const int index = std::clamp(draw.Next(), 0, static_cast<int>(names.size()) - 1);
    return names[index];
}

// The text of a player type: each reference is taken out and the text it names put in front of
// the rest.
std::string PlayerText(Parameters& parameters, const std::string& templateName) {
    std::string text = parameters.playerCfg.FindComb(templateName);
    Resolution resolution(parameters.playerTemplates);
    Scheme::PrependEachCard(text, kTemplateKey, [&resolution](const std::string& ref) {
        return resolution.Expand(ref);
    });
    return text;
}

// The text of a bot type: each reference is replaced in place by the text it names.
std::string BotText(Parameters& parameters, const std::string& templateName) {
    std::string text = parameters.botsCfg.FindComb(templateName);
    Resolution resolution(parameters.botTemplates);
    Scheme::ReplaceEachCard(text, kTemplateKey, [&resolution](const std::string& ref) {
        return resolution.Expand(ref);
    });
    return text;
}

}  // namespace

const CreatureTemplate& Parameters::MadeTemplate(int type, const std::string& templateName,
                                                 const std::string* special) {
    const bool player = type == kPlayerType;
    MadeKey key{player ? kPlayerType : kBotType, templateName, special != nullptr,
                special != nullptr ? *special : ""};
    auto found = madeTemplates.find(key);
    if (found == madeTemplates.end()) {
        std::string text = TemplateText(type, templateName);
        if (special != nullptr) {
            // A reference of its own, which the bot makes a contained object of.
            text += kSpecialTemplateOpen + *special + kSpecialTemplateClose;
        }
        found = madeTemplates
                    .emplace(std::move(key), ReadCreatureTemplate(std::move(text),
                                                                  [this](const std::string& name) {
                                                                      return GetTemplate(name);
                                                                  }))
                    .first;
        found->second.name = templateName;
    }
    return found->second;
}

std::string Parameters::TemplateText(int type, const std::string& templateName) {
    return type == kPlayerType ? PlayerText(*this, templateName) : BotText(*this, templateName);
}

const CreatureTemplate& Parameters::TemplateOf(int type, const std::string& templateName) {
    return MadeTemplate(type, templateName, nullptr);
}

bool Parameters::HasCard(int type, const std::string& templateName) const {
    return !(type == kPlayerType ? playerCfg : botsCfg).FindComb(templateName).empty();
}

std::unique_ptr<Actor> Parameters::CreatePlayer(const std::string& templateName, int id) {
    const CreatureTemplate& made = MadeTemplate(kPlayerType, templateName, nullptr);
    return std::make_unique<Player>(templateName, made, id);
}

std::unique_ptr<Actor> Parameters::CreateActor(int type, std::string templateName, int id) {
    if (type == kPlayerType) {
        return CreatePlayer(templateName.empty() ? UserTemplate() : templateName, id);
    }
    if (templateName.empty()) {
        templateName = Draw(botTypes, botTypeDist);
    }
    if (specialTypes.empty()) {
        const CreatureTemplate& made = MadeTemplate(type, templateName, nullptr);
        return std::make_unique<Bot>(templateName, made, id);
    }
    const std::string special = Draw(specialTypes, specialDist);
    const CreatureTemplate& made = MadeTemplate(type, templateName, &special);
    return std::make_unique<Bot>(templateName, made, id);
}
