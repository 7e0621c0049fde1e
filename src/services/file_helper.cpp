// File conveniences over Files, with the game's log lines.
#include "services/file_helper.h"
#include "services/path_helper.h"

#include "engine/base/log.h"
#include "engine/base/text_util.h"

namespace flail {

void FileHelper::DeleteRemoteConfigCacheFile() {
    std::filesystem::path file = PathHelper::CACHE_REMOTE_CONFIG_FILE();
    // A missing file ends here without a log line, since there is nothing to remove; CacheClear
    // checks the disk itself to learn whether the file is gone.
    if (!Files::exists(file)) return;
    if (Files::remove(file)) Log::info("cache: removed " + file.string());
}

std::optional<std::string> FileHelper::readAllText(const std::filesystem::path& filePath) {
    return Files::readText(filePath);
}

void FileHelper::WriteAllText(const std::filesystem::path& filePath, std::string_view content) {
    std::filesystem::path dir = Files::resolve(filePath).parent_path();
    // The write is skipped when the folder could not be made, so dirOk alone tells the error line
    // below which of the two steps failed.
    bool dirOk = Files::createDir(dir);
    if (dirOk && Files::writeText(filePath, content)) return;
    Log::error(std::string("cache: write failed (") + (dirOk ? "file not written" : "folder cannot be made") +
               ") for " + filePath.string() + ", content '" + printableForLog(content, 120) + "'");
}

} // namespace flail
