// FileHelper: whole-text files and JSON records in the data folder and in the built-in assets.
// Nothing here throws or stops the game: failures are logged and read as none.
#pragma once

#include "engine/base/json.h"
#include "engine/platform/files.h"
#include "engine/scene/resources.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace flail {

class FileHelper {
  public:
    /// Deletes the cached remote configuration if there is one.
    static void DeleteRemoteConfigCacheFile();
    /// The whole file, or none when it does not exist (or cannot be read, logged).
    static std::optional<std::string> readAllText(const std::filesystem::path& filePath);
    /// Replaces the file with `content`, creating its folder first. Failures are logged with the
    /// path and the start of the content; the caller is not told.
    static void WriteAllText(const std::filesystem::path& filePath, std::string_view content);

    /// The cached file's JSON as a T; none when the file is missing or its JSON cannot be read
    /// (one log line). Members missing from the file, or of the wrong type, keep T's defaults.
    template <JsonRecord T> static std::optional<T> GetJsonDataFromCaches(const std::filesystem::path& path) {
        std::optional<std::string> text = readAllText(path);
        if (!text) return std::nullopt;
        return Json::read<T>(*text, path.string());
    }
    /// The text resource at `path` (assets/, without its extension) read as a T; none when there
    /// is no such resource or it is not a JSON object.
    template <JsonRecord T> static std::optional<T> GetJsonDataFromResource(std::string_view path) {
        std::optional<std::string> text = Resources::loadText(path);
        if (!text) return std::nullopt;
        return Json::read<T>(*text, path);
    }
};

} // namespace flail
