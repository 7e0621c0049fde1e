// SystemShare: the platform's own share sheet, where there is one. In a browser that offers the
// Web Share API (most phone browsers) the subject and text go to its sheet; in one without it the
// text is written to the page's clipboard. On the desktop and headless there is no sheet and the
// caller shares another way (the game copies to the clipboard and says so).
#pragma once

#include <string>

namespace flail {

class SystemShare {
  public:
    /// Opens the system's share sheet with `subject` and `text`; false where there is none.
    /// Main thread.
    static bool share(const std::string& subject, const std::string& text);
};

} // namespace flail
