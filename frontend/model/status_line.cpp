// The status line's parts, and the line fitted to a width.
#include "frontend/model/status_line.h"

namespace {

// How far the line is shortened, each step keeping those before it.
enum class Shortening { None, NoSeed, ShortForms, OneBlank, NoTurn };

std::vector<std::string> Parts(const Zone& zone, int turn, std::optional<std::int64_t> seed,
                               const Progress* progress, bool practice, Shortening shortening) {
    const CreatureInfo* player = zone.Player();
    // This single part is the same at every shortening, so StatusLine may return it wider than
    // asked.
    if (!zone.hasGame || player == nullptr) {
        return {"No game is running"};
    }
    const auto n = [](int value) { return std::to_string(value); };
    // The steps are compared by their order in the enum, so ShortForms and each later step use the
    // short forms. A new step must be placed where its effect should begin.
    const bool shortForms = shortening >= Shortening::ShortForms;
    std::vector<std::string> parts;
    if (practice) {
        parts.emplace_back(shortForms ? "Practice" : "Practice game");
    }
    // These parts survive each step; only the place changes form, from "Level 6 at 12,34" to "L6
    // 12,34". Without progress the kills come from the creature's own count and no goal is shown.
    const std::vector<std::string> always = {
        (shortForms ? "L" + n(player->z) + " " : "Level " + n(player->z) + " at ") + n(player->x) +
            "," + n(player->y),
        "LP " + n(player->curLifePoints) + "/" + n(player->lifePoints),
        "AP " + n(zone.actionPoints) + "/" + n(zone.actionCredit),
        progress != nullptr ? "Kills " + n(progress->Kills()) + " (" + n(progress->Worth()) + "/" +
                                  n(kGoalWorth) + ")"
                            : "Kills " + n(player->kills),
    };
    parts.insert(parts.end(), always.begin(), always.end());
    if (shortening < Shortening::NoTurn) {
        parts.push_back(shortForms ? "T" + n(turn) : "Turn " + n(turn));
    }
    if (progress != nullptr) {
        parts.push_back("Kinds " + n(progress->KindsVisited()) + "/" + n(kGoalKinds) +
                        (progress->FloorVisited() ? "+floor" : ""));
    }
    // The seed shows only at Shortening::None, as the very next step already drops it.
    if (seed && shortening < Shortening::NoSeed) {
        parts.push_back("Seed " + std::to_string(*seed));
    }
    return parts;
}

// The gap is added once text holds something, which relies on the first part not being empty.
std::string Joined(const std::vector<std::string>& parts, const std::string& gap) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : gap) + part;
    }
    return text;
}

}  // namespace

std::vector<std::string> StatusParts(const Zone& zone, int turn, std::optional<std::int64_t> seed,
                                     const Progress* progress, bool practice) {
    return Parts(zone, turn, seed, progress, practice, Shortening::None);
}

std::string StatusLine(const Zone& zone, int turn, std::optional<std::int64_t> seed,
                       const Progress* progress, int width, bool practice) {
    std::string text;
    // The line is rebuilt from the mildest step on, and the first that fits wins, so no more is
    // given up than the width demands.
    for (Shortening step : {Shortening::None, Shortening::NoSeed, Shortening::ShortForms,
                            Shortening::OneBlank, Shortening::NoTurn}) {
        // With progress, no practice mark and the seed gone there are six parts, so single blanks
        // save five characters.
        text = Joined(Parts(zone, turn, seed, progress, practice, step),
                      step >= Shortening::OneBlank ? " " : "  ");
        if (static_cast<int>(text.size()) <= width) {
            break;
        }
    }
    // If even the last step is too wide, its text is returned uncut, so a caller with a very
    // narrow line must clip it.
    return text;
}
