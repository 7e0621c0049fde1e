// A temporary data folder that lives until the program exits.
#include "program/demo_profile.h"

#include "engine/base/log.h"
#include "engine/platform/files.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h> // mkdtemp

namespace flail {
namespace {
/// Removes the folder at exit, after the run has closed its store (static objects go last).
struct ThrowAwayFolder {
    std::filesystem::path dir;
    ~ThrowAwayFolder() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};
ThrowAwayFolder g_folder;
} // namespace

bool useThrowAwayProfile() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / "flail-demo-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "flail: no temporary folder for the demo's profile (give --data-dir)\n");
        return false;
    }
    g_folder.dir = pattern;
    Files::setDataDir(g_folder.dir);
    Log::info("demo: a throw-away profile in " + pattern + " (removed at exit)");
    return true;
}

} // namespace flail
