// The assets folder search, one rule after another.
#include "engine/scene/asset_folder.h"

#include <cstdlib>
#include <system_error>

namespace flail {

// Looks for the assets folder at a user's override first and then at places worked out from the
// program's own path. Filesystem errors land in error codes, so a failed lookup reads as an empty
// path or "not a folder" and throws nothing.
std::filesystem::path AssetFolder::executableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::optional<AssetFolder> AssetFolder::find(const std::string& explicitDir,
                                             std::vector<std::string>* tried) {
    auto isDir = [](const std::filesystem::path& p) {
        std::error_code ec;
        return std::filesystem::is_directory(p, ec);
    };
    auto note = [tried](const std::string& what) {
        if (tried) tried->push_back(what);
    };
    if (!explicitDir.empty()) {
        note(explicitDir + " (--assets)");
        if (isDir(explicitDir)) return AssetFolder{explicitDir, "--assets"};
        return std::nullopt;
    }
    // A variable that is set but empty counts as unset, so the search goes on.
    if (const char* env = std::getenv("FLAIL_ASSETS"); env && *env) {
        note(std::string(env) + " (FLAIL_ASSETS)");
        if (isDir(env)) return AssetFolder{env, "FLAIL_ASSETS"};
        return std::nullopt;
    }
    std::filesystem::path exeDir = executableDir();
    // With an empty base, "assets" would be resolved against the working directory.
    if (exeDir.empty()) return std::nullopt;
    // For /opt/flail/bin/game this tries /opt/flail/bin/assets, then /opt/flail/share/flail.
    for (auto [dir, source] : {std::pair{exeDir / "assets", "next to the program"},
                               std::pair{exeDir.parent_path() / "share" / "flail", "installed"}}) {
        note(dir.string());
        if (isDir(dir)) return AssetFolder{dir, source};
    }
    return std::nullopt;
}

} // namespace flail
