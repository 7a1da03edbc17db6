// Small game content shared by the game tests, the fuzz checks and the soak: two bot types with
// a qualifying special template, and two player types.
#pragma once

// Two bot types; the special template either qualifies a bot or only adds life points.
inline constexpr const char* kSmallBots = R"((Bots (Orc 1) (Goblin 1))
(SpecialTemplates (Plain 1) (Big 1))
(Templates
    (Plain (LifePoints 2))
    (Big (LifePoints 3) (Qualifier "Big") (Attack 1))
    (Claws (Attack 2 (Dice 6)) (Damage 1 (Dice 4))))
(Orc (Description "An orc") (LifePoints 12) (Vision 2) (Template Claws))
(Goblin (Description "A goblin") (LifePoints 6) (Vision 3))
)";

// Two player types, one built from an item template.
inline constexpr const char* kSmallPlayer = R"((PlayerType (Hero) (Mage))
(Templates (Fighter (LifePoints 20) (Attack 3 (Dice 6))))
(Hero (Description "A hero") (Template Fighter) (Vision 3) (ActionCredit 8))
(Mage (Description "A mage") (LifePoints 8))
)";
