// Clipboard: puts a text on the system clipboard. The window backend installs the system writer
// (SDL) while a window is open; without one (headless) the text is only logged. Tests install a
// recording writer.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace flail {

class Clipboard {
  public:
    /// Puts an already UTF-8 text on the clipboard; true when the system took it.
    using Writer = std::function<bool(const std::string& text)>;

    /// Copies `text` (invalid UTF-8 bytes become U+FFFD first). True when a writer took it; false,
    /// with an info line quoting the text, when none is installed. Main thread.
    static bool setText(std::string_view text);
    /// Replaces the writer (nullptr: none, headless). Returns the previous one. Main thread.
    static Writer setWriter(Writer writer);
};

/// `text` with every byte that is not part of a valid UTF-8 sequence replaced by U+FFFD.
std::string validUtf8(std::string_view text);

} // namespace flail
