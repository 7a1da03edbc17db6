// MainGame: the one game object, the world and the creature templates in one.
#pragma once

#include "world/drovanek.h"

// Placeholder until the game lifecycle arrives: the world alone.
class MainGame : public Drovanek {
public:
    MainGame() = default;
    ~MainGame() override = default;
};
