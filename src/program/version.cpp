// The version text of this build, baked in by the build system.
#include "program/version.h"

namespace flail {
const char* buildVersion() {
    return FLAIL_VERSION;
}
} // namespace flail
