// Fuzzes the settings store against the file it finds: the input is the store file (and, after
// a "FLAILWAL" marker, its journal). The store must open it or set it aside, a value setInt
// reports stored must read back after close and reopen, and the reopen must be clean.
#include "engine/platform/prefs.h"
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

using namespace flail;
namespace fs = std::filesystem;

namespace {

const fs::path& scratch() {
    static const fs::path dir = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("flail-store-fuzz-" + std::to_string(::getpid()));
    }();
    return dir;
}

void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 256 * 1024) return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::error_code ec;
    fs::remove_all(scratch(), ec);
    fs::create_directories(scratch(), ec);
    const fs::path file = scratch() / "prefs.db";
    const size_t marker = input.find("FLAILWAL");
    writeFile(file, input.substr(0, marker));
    if (marker != std::string_view::npos) writeFile(file.string() + "-wal", input.substr(marker + 8));

    LogCapture log;
    const bool opened = Prefs::open(file);
    const bool coinsStored = Prefs::setInt("coins", 1234567);
    const bool listStored = Prefs::setString("character_unlocked", "0.3.5");
    fuzz::require(coinsStored == opened, "setInt and open disagree on whether a file backs the store");
    Prefs::close();
    fuzz::requireSafeLogLines(log);

    log.clear();
    const bool reopened = Prefs::open(file);
    if (opened) {
        fuzz::require(reopened, "a store that opened once does not open again");
        fuzz::require(!log.has(LogLevel::Error),
                      "the reopen of a store we wrote logs an error: " +
                          (log.lines().empty() ? std::string() : log.lines().front().text));
    }
    if (coinsStored)
        fuzz::require(Prefs::getInt("coins") == 1234567, "a value setInt reported stored did not read back");
    if (listStored)
        fuzz::require(Prefs::getString("character_unlocked") == "0.3.5", "a stored text did not read back");
    Prefs::close();
    fs::remove_all(scratch(), ec);
    return 0;
}
