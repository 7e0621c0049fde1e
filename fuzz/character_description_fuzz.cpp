// Fuzzes the character description: parsing, the value-by-value fixes and the whole-fighter
// check. Whatever the text, a parsed description once fixed is within the physics' ranges, a
// second fix changes nothing, and log lines stay printable and short.
#include "content/fighters/character_description.h"
#include "fuzz_support.h"

#include <cmath>
#include <cstdint>
#include <string_view>

using namespace flail;

namespace {

void requireIn(float value, float lo, float hi, const char* name) {
    fuzz::require(std::isfinite(value) && value >= lo && value <= hi, std::string(name) + " out of range");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    LogCapture log;
    std::optional<CharacterDescription> d = CharacterDescription::parse(text, "characters/fuzz");
    if (d) {
        d->sanitize();
        std::string fault = d->fault();
        requireIn(d->body.torsoLength, 0.4f, 2.5f, "body.torsoLength");
        requireIn(d->mass.torso, 0.005f, 20, "mass.torso");
        requireIn(d->damping.angular, 0, 50, "damping.angular");
        requireIn(d->parts.edge.attackDamage, 0, 100, "parts.edge.attackDamage");
        for (const auto* limits : {&d->joints.neck, &d->joints.shoulder, &d->joints.knee}) {
            fuzz::require(limits->size() == 2 && (*limits)[0] <= (*limits)[1],
                          "joint limits not a pair in order");
        }
        fuzz::require(d->holds("right") || d->holds("left"), "no hand holds the weapon");
        fuzz::require(d->sanitize() == 0, "a second fix changed values");
        fuzz::require(d->fault() == fault, "the whole-fighter check is not stable");
        fuzz::require(CharacterDescription{}.fault().empty(), "the built-in fighter is refused");
    }
    fuzz::requireSafeLogLines(log);
    return 0;
}
