// The game exports whose operations are still to come: each answers 0 until its subsystem
// defines it in its own folder.
#include <cstdint>

#include "DrovaCore.h"

extern "C" {

std::int32_t DROVACORE_CALL Setup() {
    return 0;
}

std::int32_t DROVACORE_CALL NewGame() {
    return 0;
}

std::int32_t DROVACORE_CALL ResetGame() {
    return 0;
}

std::int32_t DROVACORE_CALL LoadGame(const char* /*path*/) {
    return 0;
}

std::int32_t DROVACORE_CALL SaveGame(const char* /*path*/) {
    return 0;
}

std::int32_t DROVACORE_CALL GetPlayerTemplate(std::int32_t /*index*/, char* /*buffer*/) {
    return 0;
}

}  // extern "C"
