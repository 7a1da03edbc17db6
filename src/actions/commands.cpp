// The player's commands: wait, fight an actor of the same cell, or step, and the line of credit.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "actions/no_case_string.h"
#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"
#include "world/area.h"

namespace {

constexpr const char* kWaitKeyword = "WAIT";
constexpr const char* kFightKeyword = "FIGHT";
constexpr std::size_t kFightKeywordLength = 5;

// The level signs in front of a step: "+" goes one level up (Z - 1), "-" one level down.
constexpr char kLevelUp = '+';
constexpr char kLevelDown = '-';
// The direction that stands for no movement at all.
constexpr char kNoMovement = '0';

struct Step {
    int dx;
    int dy;
};

// A step as on a numeric keypad: 8 is Y + 1, 2 is Y - 1, 4 is X - 1, 6 is X + 1.
Step KeypadStep(char direction) {
    switch (direction) {
        case '7':
            return {-1, 1};
        case '8':
            return {0, 1};
        case '9':
            return {1, 1};
        case '4':
            return {-1, 0};
        case '6':
            return {1, 0};
        case '1':
            return {-1, -1};
        case '2':
            return {0, -1};
        case '3':
            return {1, -1};
        default:  // '5', any other character and the end of the text
            return {0, 0};
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The decimal number at the head of text by the rules of strtol (leading blanks, an optional
// sign, the digits up to the first other character; 0 when there are none), or nothing when it
// lies outside the range of int: no object has such an ID.
std::optional<int> LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<int>::max()} + 1;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kLimit) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// The actor registered under id when it stands in the cell of attacker, else nullptr.
Actor* TargetInCell(const Actor& attacker, int id) {
    auto* target = dynamic_cast<Actor*>(objectRegistry.Find(id));
    if (target == nullptr || target->location == nullptr || attacker.location == nullptr) {
        return nullptr;
    }
    return target->location->Distance(*attacker.location) == 0 ? target : nullptr;
}

}  // namespace

int Player::ExecuteCommand(const NoCaseString& text) {
    if (text.find(kWaitKeyword) != NoCaseString::npos) {
        actionPoints = 0;
        return actionPoints;
    }
    const std::size_t fight = text.find(kFightKeyword);
    if (fight != NoCaseString::npos) {
        const std::string_view rest(text.data() + fight + kFightKeywordLength,
                                    text.size() - fight - kFightKeywordLength);
        if (const std::optional<int> id = LeadingNumber(rest)) {
            if (Actor* target = TargetInCell(*this, *id)) {
                Attack(target);
            }
        }
        return actionPoints;
    }
    StepCommand(std::string(text.data(), text.size()));
    return actionPoints;
}

bool Player::StepCommand(const std::string& text) {
    if (location == nullptr) {
        return false;  // a player without a cell has no neighbours to step to
    }
    int z = location->Z;
    std::size_t directionAt = 0;
    if (!text.empty() && (text[0] == kLevelUp || text[0] == kLevelDown)) {
        z += text[0] == kLevelUp ? -1 : 1;
        directionAt = 1;
    }
    const char direction = directionAt < text.size() ? text[directionAt] : '\0';
    if (direction == kNoMovement) {
        return false;
    }
    const Step step = KeypadStep(direction);
    return TryMove(theGame, location->X + step.dx, location->Y + step.dy, z);
}
