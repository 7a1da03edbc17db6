// Parameters::CreateActor: the one place where creatures are made from their templates.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DrovaCore.h"
#include "creatures/actor.h"
#include "game/parameters.h"
#include "utils/scheme.h"

namespace {

constexpr int kPlayerType = 2;
const std::string kTemplateKey = "Template";
const std::string kSpecialTemplateOpen = "(Template ";
const std::string kSpecialTemplateClose = ")";

// The "UserTemplate" setting, read anew at every call and cut to 49 characters.
std::string UserTemplate() {
    char name[DROVACORE_USER_TEMPLATE_CAPACITY] = {};
    GetSetting(name);
    return name;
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

// The player: each reference is taken out and the text it names put in front of the rest.
std::unique_ptr<Actor> MakePlayer(Parameters& parameters, std::string templateName, int id) {
    if (templateName.empty()) {
        templateName = UserTemplate();
    }
    std::string text = parameters.playerCfg.FindComb(templateName);
    Resolution resolution(parameters.playerTemplates);
    for (std::string ref = Scheme::XtractCrdOf(text, kTemplateKey); !ref.empty();
         ref = Scheme::XtractCrdOf(text, kTemplateKey)) {
        text.insert(0, resolution.Expand(ref));
    }
    return std::make_unique<Player>(templateName, text, id);
}

// A bot: each reference is replaced in place by the text it names, then the special template is
// appended as a reference of its own, which the bot makes a contained object of.
std::unique_ptr<Actor> MakeBot(Parameters& parameters, std::string templateName, int id) {
    if (templateName.empty()) {
        templateName = Draw(parameters.botTypes, parameters.botTypeDist);
    }
    std::string text = parameters.botsCfg.FindComb(templateName);
    Resolution resolution(parameters.botTemplates);
    for (std::string ref = Scheme::FindCrdOf(text, kTemplateKey); !ref.empty();
         ref = Scheme::FindCrdOf(text, kTemplateKey)) {
        Scheme::ReplaceList(text, kTemplateKey, resolution.Expand(ref));
    }
    if (!parameters.specialTypes.empty()) {
        text += kSpecialTemplateOpen + Draw(parameters.specialTypes, parameters.specialDist) +
                kSpecialTemplateClose;
    }
    return std::make_unique<Bot>(templateName, text, id);
}

}  // namespace

std::unique_ptr<Actor> Parameters::CreateActor(int type, std::string templateName, int id) {
    if (type == kPlayerType) {
        return MakePlayer(*this, std::move(templateName), id);
    }
    return MakeBot(*this, std::move(templateName), id);
}
