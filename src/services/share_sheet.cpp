// Sharing: the system's sheet where there is one, else the clipboard and a notice.
#include "services/share_sheet.h"
#include "services/service_notice.h"

#include "engine/base/log.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/system_share.h"

namespace flail {

std::string ShareSheet::compose(const std::string& subject, const std::string& text) {
    if (subject.empty()) return text;
    if (text.empty()) return subject;
    return subject + "\n\n" + text;
}

void ShareSheet::share(const std::string& subject, const std::string& text) {
    if (SystemShare::share(subject, text)) {
        Log::info("share: the system's share sheet");
        return;
    }
    Log::info("share: subject and text to the clipboard");
    Clipboard::setText(compose(subject, text));
    ServiceNotice::show(COPIED_NOTICE);
}

} // namespace flail
