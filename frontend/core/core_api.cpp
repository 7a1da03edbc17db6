// PlayerTypes: the player type list, asked of any CoreApi.
#include "frontend/core/core_api.h"

#include <utility>

std::vector<std::string> PlayerTypes(CoreApi& core) {
    // An end to the listing should a library never answer "".
    constexpr std::int32_t kMaxPlayerTypes = 1000;
    std::vector<std::string> types;
    for (std::int32_t index = 0; index < kMaxPlayerTypes; ++index) {
        std::string name = core.PlayerTemplate(index);
        if (name.empty()) {
            break;
        }
        types.push_back(std::move(name));
    }
    return types;
}
