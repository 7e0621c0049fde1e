// ShareSheet: sharing the game. Where the platform has a share sheet (a browser with the Web
// Share API) the subject and text go there; elsewhere they go on the clipboard (a window's
// system clipboard; headless, a log line) and a short "copied" notice says so on screen.
#pragma once

#include <string>

namespace flail {

class ShareSheet {
  public:
    static constexpr const char* COPIED_NOTICE = "Copied to the clipboard";

    /// The clipboard text for a share: the subject, a blank line, the text (either may be empty).
    static std::string compose(const std::string& subject, const std::string& text);
    /// Shares `subject` and `text`. Main thread.
    static void share(const std::string& subject, const std::string& text);
};

} // namespace flail
