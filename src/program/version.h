// The version text of this build.
#pragma once

namespace flail {
const char* buildVersion();
} // namespace flail
