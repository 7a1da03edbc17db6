// The GenZoneInfo export.
#include <cstdint>

#include "DrovaCore.h"
#include "core/lifetime.h"
#include "game/main_game.h"
#include "zoneview/zone_info.h"

namespace {

// Writes the zone info document of theGame and reports the result as a number: 0 when written, 1
// after a failed write or an exception.
constexpr std::int32_t kWritten = 0;
constexpr std::int32_t kNotWritten = 1;

}  // namespace

extern "C" {

DROVACORE_API std::int32_t DROVACORE_CALL GenZoneInfo() {
    try {
        return WriteZoneInfo(theGame) ? kWritten : kNotWritten;
    } catch (...) {
        // Keeps exceptions from crossing the C interface.
        return kNotWritten;
    }
}

}  // extern "C"
