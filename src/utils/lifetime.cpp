// The utility layer's library-lifetime state.
#include "utils/lifetime.h"

constinit UtilsState utilsState{Random::SeededState(0.0)};
