// Fuzzes the JSON record reader on a real record, the level file's per-fighter ManConfig: any
// text either reads or is refused, and what reads writes back and reads again to the same values.
#include "combat/man_config.h"
#include "fuzz_support.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

using namespace flail;

namespace {

bool same(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool same(const ManConfig& a, const ManConfig& b) {
    return same(a.dr, b.dr) && same(a.hp, b.hp) && same(a.bs, b.bs) && a.mi == b.mi && same(a.ac, b.ac) &&
           same(a.wa, b.wa) && same(a.adc, b.adc) && same(a.pos.x, b.pos.x) && same(a.pos.y, b.pos.y) &&
           same(a.pos.z, b.pos.z);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    LogCapture log;
    std::optional<ManConfig> record = Json::read<ManConfig>(text, text.substr(0, 64));
    fuzz::requireSafeLogLines(log);
    if (!record) return 0;
    const std::string written = Json::write(*record);
    log.clear();
    std::optional<ManConfig> again = Json::read<ManConfig>(written, "rewritten");
    fuzz::require(again.has_value(), "a record read from the input does not read back: " + written);
    fuzz::require(same(*record, *again), "a record changed on its way through the writer: " + written);
    return 0;
}
