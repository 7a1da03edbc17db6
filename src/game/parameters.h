// Parameters: the creature templates of player.cfg and bots.cfg and the weighted draws of types.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "creatures/records.h"
#include "utils/list_inf.h"
#include "utils/random.h"

class Actor;

class Parameters {
public:
    Parameters();
    virtual ~Parameters();
    // Reloads both files and rebuilds every list, map and draw.
    virtual void Build();

    // The bot template stored under name, or "" (never adds an entry).
    std::string GetTemplate(const std::string& name) const;
    // Makes a Player (type 2) or a Bot (any other type) from the template of that name; an
    // empty name takes the "UserTemplate" setting or a drawn bot type. id -1 asks for a fresh ID.
    std::unique_ptr<Actor> CreateActor(int type, std::string templateName, int id);
    // Makes a Player from the template of that name, the empty name included.
    std::unique_ptr<Actor> CreatePlayer(const std::string& templateName, int id);
    // The description text of type templateName with its references resolved, as the Player
    // and Bot constructors read it (for a bot without its special template).
    std::string TemplateText(int type, const std::string& templateName);
    // The template that type templateName resolves to, read once per Build: for a bot without
    // the special template it would draw, which gives it a contained object and nothing else.
    const CreatureTemplate& TemplateOf(int type, const std::string& templateName);
    // Whether the configuration file of the type (player.cfg for 2, else bots.cfg) has a card of
    // that name.
    bool HasCard(int type, const std::string& templateName) const;

    std::vector<std::string> botTypes;
    RanDiscrete botTypeDist;
    std::map<std::string, std::string> botTemplates;
    RanDiscrete specialDist;
    std::vector<std::string> specialTypes;
    std::map<std::string, std::string> playerTemplates;
    std::vector<std::string> playerTypes;
    ListInf botsCfg;
    ListInf playerCfg;

private:
    // The read templates by type, template name and special template: each creature of a kind
    // is a copy of one reading of its text. Emptied by Build.
    using MadeKey = std::tuple<int, std::string, bool, std::string>;
    std::map<MadeKey, CreatureTemplate> madeTemplates;

    // The read template of type templateName, with the special template when there is one.
    const CreatureTemplate& MadeTemplate(int type, const std::string& templateName,
                                         const std::string* special);
};
