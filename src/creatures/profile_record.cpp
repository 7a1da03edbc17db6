// The Profile record of a DrovaObj (writer and reader side by side) and its template reader.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "creatures/drova_obj.h"
#include "utils/scheme.h"

namespace {

constexpr const char* kProfileKey = "Profile";
constexpr const char* kProfileHead = "(Profile (CurLP ";
constexpr const char* kQualifierKey = "Qualifier";
constexpr const char* kQualifierHead = "(Qualifier ";
constexpr const char* kContentHead = "\n\t\t\t(";
constexpr const char* kContainedDescription = "None";

// A record key with the field it holds.
struct ProfileField {
    const char* key;
    int DrovaObj::*field;
};

// The fields of the full form, in the order they are written.
constexpr ProfileField kFullFormFields[] = {
    {"maxLP", &DrovaObj::maxLP},           {"maxRound", &DrovaObj::maxRound},
    {"armor", &DrovaObj::armor},           {"vision", &DrovaObj::vision},
    {"attack", &DrovaObj::attack},         {"damage", &DrovaObj::damage},
    {"dodge", &DrovaObj::dodge},           {"regen", &DrovaObj::regen},
    {"diceAttack", &DrovaObj::diceAttack}, {"diceDamage", &DrovaObj::diceDamage},
    {"diceDodge", &DrovaObj::diceDodge},   {"diceRegen", &DrovaObj::diceRegen},
};

// A template value with its die, read as (Key n (Dice d)).
struct TemplateDicePair {
    const char* key;
    int DrovaObj::*value;
    int DrovaObj::*die;
};

constexpr TemplateDicePair kTemplateDicePairs[] = {
    {"Attack", &DrovaObj::attack, &DrovaObj::diceAttack},
    {"Damage", &DrovaObj::damage, &DrovaObj::diceDamage},
    {"Dodging", &DrovaObj::dodge, &DrovaObj::diceDodge},
    {"Regenate", &DrovaObj::regen, &DrovaObj::diceRegen},
};

constexpr const char* kTemplateDiceKey = "Dice";
constexpr const char* kTemplateVisionKey = "Vision";
constexpr const char* kTemplateLifePointsKey = "LifePoints";

// Takes the contents of the nested Profile records out of text, in the order in which repeated
// XtractCrdOf calls on the whole text give them, up to the first that is empty. The text is
// walked one element at a time, so that a record with many contents (a long-lived bonus-malus
// container) reads in linear time; what is left keeps its elements in their order.
std::vector<std::string> TakeNestedProfiles(std::string& text) {
    std::vector<std::string> records;
    std::string rest;
    std::string_view elements = text;
    bool ended = false;
    while (!elements.empty()) {
        std::string element(Scheme::Car(elements));
        while (!ended) {
            const std::size_t before = element.size();
            std::string content = Scheme::XtractCrdOf(element, kProfileKey);
            if (element.size() == before) {
                break;  // no further record in this element
            }
            ended = content.empty();
            if (!ended) {
                records.push_back(std::move(content));
            }
        }
        rest += element;
        rest += ' ';
    }
    text = std::move(rest);
    return records;
}

}  // namespace

void DrovaObj::WriteProfile(std::ostream& out, bool full) const {
    if (CurLP <= 0 && maxLP <= 0) {
        return;
    }
    out << kProfileHead << CurLP << ")";
    if (full) {
        for (const auto& [key, field] : kFullFormFields) {
            if (this->*field != 0) {
                out << "(" << key << " " << this->*field << ")";
            }
        }
        if (!Qualifier.empty()) {
            out << kQualifierHead << Scheme::Quote(Qualifier) << ")";
        }
    }
    for (const auto& object : contents) {
        // An object without life points writes no record, and "()" would read back as nothing.
        if (object->CurLP <= 0 && object->maxLP <= 0) {
            continue;
        }
        out << kContentHead;
        object->WriteProfile(out, true);
        out << ")";
    }
    out << ")";
}

void DrovaObj::Restore(std::string text) {
    // Each record taken out is whole, so grandchildren travel inside their parent's content and
    // the keys read below are this object's own.
    for (std::string& inner : TakeNestedProfiles(text)) {
        auto object = std::make_unique<DrovaObj>(kContainedDescription, -1);
        object->Restore(std::move(inner));
        Add(std::move(object));
    }
    CurLP = Scheme::GetInt(Scheme::FindCrdOf(text, "CurLP"), CurLP);
    for (const auto& [key, field] : kFullFormFields) {
        this->*field = Scheme::GetInt(Scheme::FindCrdOf(text, key), this->*field);
    }
    Qualifier = Scheme::GetStr(Scheme::FindCrdOf(text, kQualifierKey), "");
    if (maxLP == 0) {
        maxLP = 1;  // a record without maxLP is a timed object
    }
}

void DrovaObj::InitFromTemplate(std::string& text) {
    vision = Scheme::GetInt(Scheme::XtractCrdOf(text, kTemplateVisionKey), 0);
    for (const auto& [key, value, die] : kTemplateDicePairs) {
        std::string content = Scheme::XtractCrdOf(text, key);
        this->*value = Scheme::GetInt(content, 0);
        this->*die = Scheme::GetInt(Scheme::FindCrdOf(content, kTemplateDiceKey), 0);
    }
    maxLP = Scheme::GetInt(Scheme::XtractCrdOf(text, kTemplateLifePointsKey), 0);
    Qualifier = Scheme::GetStr(Scheme::XtractCrdOf(text, kQualifierKey), "");
    if (maxLP == 0) {
        maxLP = 1;  // no life points of its own: a timed object that keeps its CurLP
    } else {
        CurLP = maxLP;
    }
}
