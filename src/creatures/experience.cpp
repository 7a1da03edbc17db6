// Experience: levels, training, kill awards and the Experience record.
#include "creatures/experience.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "utils/saturate.h"
#include "utils/scheme.h"

namespace {

constexpr int kTrainingPoints = 5;  // moved into ip by every training
constexpr int kMinTrainingCost = 5;
constexpr int kTrainingActionPoints = 2;
constexpr int kKillFactor = 11;

// The improvement points level L needs: 5·L·(L+1) − 10.
std::int64_t Threshold(std::int64_t level) {
    // Gives 0 for level 1, 20 for level 2 and 50 for level 3. In 64 bits because the threshold
    // just above the largest int's level no longer fits an int.
    return 5 * level * (level + 1) - 10;
}

}  // namespace

int Experience::Level() const {
    // Also catches negative ip, which would put a negative number under the square root below.
    if (ip < Threshold(2)) {
        return 1;
    }
    // Solve 5·L² + 5·L − 10 <= ip for L, then settle the rounding of the square root.
    const double root = (std::sqrt(1.0 + 4.0 * (static_cast<double>(ip) + 10.0) / 5.0) - 1.0) / 2;
    // An ip of 50 gives (sqrt(49) - 1) / 2 = 3; 49 gives about 2.97, which truncates to 2.
    auto level = static_cast<std::int64_t>(root);
    // The root may land a hair off a whole number, so the exact integer thresholds decide, first
    // downwards, then upwards.
    while (level > 1 && Threshold(level) > ip) {
        --level;
    }
    while (Threshold(level + 1) <= ip) {
        ++level;
    }
    return static_cast<int>(level);
}

bool Experience::CanTrain() const {
    // Levels 1 and 2 both cost 5, level 3 costs 6. The cost is only a gate: Train moves 5 points
    // whatever the level.
    const std::int64_t cost = std::max<std::int64_t>(kMinTrainingCost, 2 * std::int64_t{Level()});
    return std::int64_t{pxp} + xp >= cost;
}

int Experience::Train() {
    if (!CanTrain()) {
        return 0;
    }
    const std::int64_t points = std::int64_t{pxp} + xp;
    // Practice is spent first. When it falls short it is emptied and experience pays the rest: pxp
    // 3 and xp 4 become 0 and 2.
    if (pxp >= kTrainingPoints) {
        pxp -= kTrainingPoints;
    } else {
        xp = ClampToInt(points - kTrainingPoints);
        pxp = 0;
    }
    ip = ClampToInt(std::int64_t{ip} + kTrainingPoints);
    return kTrainingActionPoints;
}

void Experience::AwardKill(const Experience& victim) {
    const std::int64_t award = kKillFactor * std::int64_t{victim.Level()} - Level();
    // A level 1 killer of a level 3 victim gets 33 - 1 = 32; a level 20 killer of a level 1 victim
    // would get -9 and is given 1.
    xp = ClampToInt(xp + std::max<std::int64_t>(1, award));
    nrKill = ClampToInt(std::int64_t{nrKill} + 1);
}

void Experience::AppendRecord(std::string& out) const {
    // Filled by position, so this order must match the members of ExperienceRecord.
    const ExperienceRecord values{xp, pxp, ip, levelPoints, nrKill};
    const char* separator = "";
    for (const auto& [key, field] : kExperienceKeys) {
        out += separator;
        out += '(';
        out += key;
        out += ' ';
        Scheme::AppendInt(out, values.*field);
        out += ')';
        separator = " ";
    }
}

// By value as every record reader of the creatures (DrovaObj::Restore, Actor::Restore) takes it.
void Experience::Restore(std::string text) {  // NOLINT(performance-unnecessary-value-param)
    RestoreFrom(ReadExperienceRecord(text));
}

void Experience::RestoreFrom(const ExperienceRecord& record) {
    pxp = record.pxp;
    xp = record.xp;
    ip = record.ip;
    levelPoints = record.levelPoints;
    nrKill = record.nrKill;
}

ExperienceRecord ReadExperienceRecord(const std::string& text) {
    ExperienceRecord record;
    for (const auto& [key, field] : kExperienceKeys) {
        // Uses the same key table as AppendRecord, so what is written and what is read stay in
        // step.
        record.*field = Scheme::GetInt(Scheme::FindCrdOf(text, std::string(key)), 0);
    }
    return record;
}
