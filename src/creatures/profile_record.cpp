// The Profile record of a DrovaObj (writer and reader side by side) and its template reader.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "creatures/drova_obj.h"
#include "creatures/records.h"
#include "utils/joined_text.h"
#include "utils/scheme.h"

namespace {

constexpr JoinedText kProfileHead = Join({"(", kProfileKey, " (", kProfileKeys[0], " "});
constexpr JoinedText kQualifierHead = Join({"(", kQualifierKey, " "});
constexpr const char* kContentHead = "\n\t\t\t(";

// The fields of the values of a ProfileRecord, index by index, as kProfileKeys names them: CurLP,
// then those of the full form in the order they are written.
constexpr int DrovaObj::*kRecordFields[ProfileRecord::kValueCount] = {
    &DrovaObj::CurLP,     &DrovaObj::maxLP,      &DrovaObj::maxRound,   &DrovaObj::armor,
    &DrovaObj::vision,    &DrovaObj::attack,     &DrovaObj::damage,     &DrovaObj::dodge,
    &DrovaObj::regen,     &DrovaObj::diceAttack, &DrovaObj::diceDamage, &DrovaObj::diceDodge,
    &DrovaObj::diceRegen,
};
constexpr std::size_t kFirstFullFormField = 1;

// A template value with its die, read as (Key n (Dice d)).
struct TemplateDicePair {
    const char* key;
    int ProfileTemplate::*value;
    int ProfileTemplate::*die;
};

constexpr TemplateDicePair kTemplateDicePairs[] = {
    {"Attack", &ProfileTemplate::attack, &ProfileTemplate::diceAttack},
    {"Damage", &ProfileTemplate::damage, &ProfileTemplate::diceDamage},
    {"Dodging", &ProfileTemplate::dodge, &ProfileTemplate::diceDodge},
    {"Regenate", &ProfileTemplate::regen, &ProfileTemplate::diceRegen},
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

// The qualifier text of a contained object restored from record: empty without life points.
std::string QualifierTextOf(const ProfileRecord& record);

std::int64_t LifeOf(const ProfileRecord& record) {
    const std::int64_t life = record.values[0].value_or(0) + ContentsLife(record);
    return std::clamp<std::int64_t>(life, std::numeric_limits<int>::min(),
                                    std::numeric_limits<int>::max());
}

std::string QualifierTextOf(const ProfileRecord& record) {
    if (LifeOf(record) <= 0) {
        return "";
    }
    std::string text = ContentsQualifiers(record) + record.qualifier;
    return Scheme::strip(text);
}

// The text written from begin on, written again copies times: the records of the objects that
// repeat the last one, which are its record.
void AppendCopies(std::string& out, std::size_t begin, std::size_t copies) {
    const std::size_t length = out.size() - begin;
    out.reserve(out.size() + length * copies);
    for (std::size_t i = 0; i < copies; ++i) {
        out.append(out, begin, length);
    }
}

}  // namespace

void DrovaObj::AppendProfile(std::string& out, bool full) const {
    if (CurLP <= 0 && maxLP <= 0) {
        return;
    }
    out += kProfileHead.View();
    Scheme::AppendInt(out, CurLP);
    out += ')';
    if (full) {
        for (std::size_t i = kFirstFullFormField; i < ProfileRecord::kValueCount; ++i) {
            const std::string_view key = kProfileKeys[i];
            int DrovaObj::*const field = kRecordFields[i];
            if (this->*field != 0) {
                out += '(';
                out += key;
                out += ' ';
                Scheme::AppendInt(out, this->*field);
                out += ')';
            }
        }
        if (!Qualifier.empty()) {
            out += kQualifierHead.View();
            Scheme::AppendQuoted(out, Qualifier);
            out += ')';
        }
    }
    for (const auto& object : contents) {
        // An object that writes nothing keeps its empty frame, which reads back as no object.
        const std::size_t begin = out.size();
        out += kContentHead;
        object->AppendProfile(out, true);
        out += ')';
        if (&object == &contents.back()) {
            AppendCopies(out, begin, contents.Repeats());
        }
    }
    out += ')';
}

void DrovaObj::Restore(std::string text) {
    RestoreFrom(ReadProfileRecord(std::move(text)));
}

void DrovaObj::RestoreFrom(const ProfileRecord& record) {
    // Contained objects first, each with its own, in the order of the record.
    for (const ProfileRecord& inner : record.contents) {
        auto object = std::make_unique<DrovaObj>(ContainedDescription(), -1);
        object->RestoreFrom(inner);
        AddOrRepeat(std::move(object));
    }
    for (std::size_t i = 0; i < ProfileRecord::kValueCount; ++i) {
        if (record.values[i]) {
            this->*kRecordFields[i] = *record.values[i];
        }
    }
    Qualifier = record.qualifier;
    if (maxLP == 0) {
        maxLP = 1;  // a record without maxLP is a timed object
    }
}

void DrovaObj::InitFromTemplate(std::string& text) {
    InitFrom(ReadProfileTemplate(text));
}

void DrovaObj::InitFrom(const ProfileTemplate& keys) {
    vision = keys.vision;
    attack = keys.attack;
    diceAttack = keys.diceAttack;
    damage = keys.damage;
    diceDamage = keys.diceDamage;
    dodge = keys.dodge;
    diceDodge = keys.diceDodge;
    regen = keys.regen;
    diceRegen = keys.diceRegen;
    Qualifier = keys.qualifier;
    if (keys.lifePoints == 0) {
        maxLP = 1;  // no life points of its own: a timed object that keeps its CurLP
    } else {
        maxLP = keys.lifePoints;
        CurLP = maxLP;
    }
}

ProfileRecord ReadProfileRecord(std::string text) {
    ProfileRecord record;
    // Each record taken out is whole, so grandchildren travel inside their parent's content and
    // the keys read below are this object's own.
    for (std::string& inner : TakeNestedProfiles(text)) {
        record.contents.push_back(ReadProfileRecord(std::move(inner)));
    }
    for (std::size_t i = 0; i < ProfileRecord::kValueCount; ++i) {
        record.values[i] = Scheme::IntOf(Scheme::FindCrdOf(text, std::string(kProfileKeys[i])));
    }
    record.qualifier = Scheme::GetStr(Scheme::FindCrdOf(text, kQualifierKey), "");
    return record;
}

ProfileTemplate ReadProfileTemplate(std::string& text) {
    ProfileTemplate keys;
    keys.vision = Scheme::GetInt(Scheme::XtractCrdOf(text, kTemplateVisionKey), 0);
    for (const auto& [key, value, die] : kTemplateDicePairs) {
        std::string content = Scheme::XtractCrdOf(text, key);
        keys.*value = Scheme::GetInt(content, 0);
        keys.*die = Scheme::GetInt(Scheme::FindCrdOf(content, kTemplateDiceKey), 0);
    }
    keys.lifePoints = Scheme::GetInt(Scheme::XtractCrdOf(text, kTemplateLifePointsKey), 0);
    keys.qualifier = Scheme::GetStr(Scheme::XtractCrdOf(text, kQualifierKey), "");
    return keys;
}

std::int64_t ContentsLife(const ProfileRecord& record) {
    std::int64_t life = 0;
    for (const ProfileRecord& inner : record.contents) {
        life += LifeOf(inner);
    }
    return life;
}

std::string ContentsQualifiers(const ProfileRecord& record) {
    std::string text;
    for (auto inner = record.contents.rbegin(); inner != record.contents.rend(); ++inner) {
        const std::string qualifiers = QualifierTextOf(*inner);
        if (!qualifiers.empty()) {
            text += qualifiers;
            text += ' ';
        }
    }
    return text;
}
