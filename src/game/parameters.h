// Parameters: the creature templates of player.cfg and bots.cfg and the weighted draws of types.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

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

    std::vector<std::string> botTypes;
    RanDiscrete botTypeDist;
    std::map<std::string, std::string> botTemplates;
    RanDiscrete specialDist;
    std::vector<std::string> specialTypes;
    std::map<std::string, std::string> playerTemplates;
    std::vector<std::string> playerTypes;
    ListInf botsCfg;
    ListInf playerCfg;
};
