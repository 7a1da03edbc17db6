#!/usr/bin/env bash
# The check of where members are defined: it passes a class whose groups name the files that
# define their members and fails each way of breaking that. Usage: member_files_selftest.sh CHECK
set -euo pipefail

check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

write() {
    mkdir -p "$(dirname "$tree/$1")"
    printf '%s\n' "$2" >"$tree/$1"
}

header() {
    write src/creatures/actor.h "class Actor : public Base {
public:
    // Defined in creatures/actor.cpp: the creature.
    Actor(int id,
          int other);
    ~Actor() override;
    int Inline() const { return 1; }
    struct Totals {
        int sum = Count(0);  // not a member function
    };
    // Defined in $1: the fight.
    virtual bool Attack(Actor* target);  // one attack
    int kept = 0;
};"
}

reset_tree() {
    rm -rf "${tree:?}"/*
    header actions/combat.cpp
    write src/creatures/actor.cpp 'Actor::Actor(int id, int other) {}
Actor::~Actor() = default;'
    write src/actions/combat.cpp 'bool Actor::Attack(Actor* target) { return target != nullptr; }'
}

expect() {
    local want=$1 what=$2
    if bash "$check" "$tree" >/dev/null; then got=pass; else got=fail; fi
    if [ "$got" != "$want" ]; then
        echo "expected $want: $what"
        exit 1
    fi
}

reset_tree
expect pass "every member where its group says"

reset_tree
header creatures/actor.cpp
expect fail "a member defined in another file than its group names"

reset_tree
write src/zoneview/info_block.cpp 'bool Actor::Attack(Actor* target) { return false; }'
expect fail "a member defined in a second file as well"

reset_tree
rm "$tree/src/actions/combat.cpp"
expect fail "a member defined nowhere"

reset_tree
write src/creatures/actor.h "class Actor {
public:
    void Ungrouped();
    // Defined in creatures/actor.cpp.
    Actor(int id, int other);
};"
expect fail "a member in no group of a header that has groups"
echo "the member check passes the good tree and fails each broken one"
