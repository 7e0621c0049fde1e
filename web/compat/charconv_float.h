// Floating-point to_chars/from_chars for emscripten 3.1.6, whose C++ library has only the
// integer ones. Force-included in the browser build (-include); behaves as the standard ones do
// for what the game calls: the shortest text that reads back as the same float, and a plain
// decimal read of a double. Browser build only.
#pragma once
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <system_error>

namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
    char buffer[48];
    int length = 0;
    for (int digits = 1; digits <= 9; ++digits) { // 9 significant digits always round-trip a float
        length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    std::memcpy(first, buffer, static_cast<size_t>(length));
    return {first + length, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    char buffer[64];
    size_t length = static_cast<size_t>(last - first);
    if (length == 0 || length >= sizeof buffer || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
        return {first, errc::invalid_argument};
    std::memcpy(buffer, first, length);
    buffer[length] = '\0';
    char* end = nullptr;
    double read = std::strtod(buffer, &end);
    if (end == buffer) return {first, errc::invalid_argument};
    value = read;
    return {first + (end - buffer), errc()};
}
} // namespace std
