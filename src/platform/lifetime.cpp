// The platform layer's library-lifetime state.
#include "platform/lifetime.h"

namespace platform {

constinit PlatformState platformState;

}  // namespace platform
