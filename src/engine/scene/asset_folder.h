// AssetFolder: where the assets folder is found, so an installed or copied program runs from
// anywhere. Nothing about the build machine is baked in; the order is an explicit folder
// (the --assets option), then $FLAIL_ASSETS, then assets/ next to the executable, then
// ../share/flail/ beside its bin/ folder (the installed layout).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace flail {

struct AssetFolder {
    std::filesystem::path dir;
    std::string source; // which rule found it, for the log: "--assets", "FLAIL_ASSETS", ...

    /// The first rule that names an existing folder. An explicit folder or FLAIL_ASSETS that is
    /// not a folder is an error (nullopt, no fallback), so a typo is never papered over.
    /// `tried` gets every place looked at, in order.
    static std::optional<AssetFolder> find(const std::string& explicitDir,
                                           std::vector<std::string>* tried = nullptr);
    /// The folder holding the running executable; empty when the system cannot say.
    static std::filesystem::path executableDir();
};

} // namespace flail
