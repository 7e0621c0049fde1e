// Fuzzes the remote status text's field extraction. The input is a status text, or (when it
// holds two NUL bytes) a text, a start marker and an end marker. Each field is exactly the text
// between the first start marker and the first end marker after it, or the fallback text.
#include "fuzz_support.h"
#include "services/ads_tovak.h"

#include <cstdint>
#include <string_view>
#include <utility>

using namespace flail;

namespace {

void check(std::string_view source, std::string_view start, std::string_view end) {
    const std::string field = AdsTovak::getBetween(source, start, end);
    const size_t at = source.find(start);
    if (at == std::string_view::npos || source.find(end) == std::string_view::npos) {
        fuzz::require(field == AdsTovak::FALLBACK_TEXT, "a missing marker did not give the fallback");
        return;
    }
    const size_t begin = at + start.size();
    const size_t stop = source.find(end, begin);
    if (stop == std::string_view::npos) {
        fuzz::require(field == AdsTovak::FALLBACK_TEXT, "markers out of order did not give the fallback");
        return;
    }
    fuzz::require(field == source.substr(begin, stop - begin), "the field is not the text between the markers");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t first = input.find('\0');
    const size_t second = first == std::string_view::npos ? first : input.find('\0', first + 1);
    if (second != std::string_view::npos) {
        check(input.substr(0, first), input.substr(first + 1, second - first - 1), input.substr(second + 1));
        return 0;
    }
    for (const auto& markers : {AdsTovak::APP_KEY_MARKERS, AdsTovak::MORE_GAME_MARKERS, AdsTovak::BODY_MARKERS,
                                AdsTovak::RATE_US_MARKERS, AdsTovak::FEEDBACK_MARKERS, AdsTovak::SUSPEND_MARKERS})
        check(input, markers.start, markers.end);
    return 0;
}
