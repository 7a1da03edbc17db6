// The utility layer's library-lifetime state: the one random state that every generator draws
// from. Reach it through this header only.
#pragma once

#include <type_traits>

#include "utils/random.h"

// Constant-initialised to what Random::Set(0.0) gives and never destroyed (it has no
// destructor): ready before any library-lifetime object that draws from it is constructed.
struct UtilsState {
    Random::State random;
};
static_assert(std::is_trivially_destructible_v<UtilsState>);

extern constinit UtilsState utilsState;
