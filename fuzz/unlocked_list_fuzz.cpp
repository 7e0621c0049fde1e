// Fuzzes the unlocked-character list as the profile reads it from the settings store (memory
// only here): any stored text reads as a list that starts with the default id and repeats no id,
// and unlocking an id afterwards leaves a list that holds it, written without damage.
#include "core/data.h"
#include "engine/base/log.h"
#include "engine/platform/prefs.h"
#include "fuzz_support.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

using namespace flail;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    LogCapture quiet; // the damaged-list warnings are expected here
    Prefs::deleteAll();
    Prefs::setString(Data::CHARACTER_UNLOCKED, text);
    std::vector<int> ids = Data::getUnlockedCharacters();
    fuzz::require(!ids.empty() && ids.front() == Data::DEFAULT_CHARACTER_ID,
                  "the list does not start with 0");
    fuzz::require(std::set<int>(ids.begin(), ids.end()).size() == ids.size(), "the list repeats an id");

    Data::unlockCharacter(7);
    std::vector<int> after = Data::getUnlockedCharacters();
    fuzz::require(std::find(after.begin(), after.end(), 7) != after.end(), "unlocking 7 did not take");
    for (int id : ids)
        fuzz::require(std::find(after.begin(), after.end(), id) != after.end(), "unlocking lost an id");
    const std::string stored = Prefs::getString(Data::CHARACTER_UNLOCKED);
    Data::unlockCharacter(7);
    fuzz::require(Prefs::getString(Data::CHARACTER_UNLOCKED) == stored, "a second unlock of 7 wrote again");
    return 0;
}
