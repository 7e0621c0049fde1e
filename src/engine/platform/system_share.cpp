// SystemShare: the browser's Web Share API; nothing elsewhere.
#include "engine/platform/system_share.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
// 1: the share sheet took it; 0: no sheet (the text went to the page's clipboard if it can).
// The sheet's promise is left to itself: a player who closes it is no error.
EM_JS(int, flail_web_share, (const char* subject, const char* text), {
    var title = UTF8ToString(subject);
    var body = UTF8ToString(text);
    if (navigator.share) {
        navigator.share({title : title, text : body}).catch(function(){});
        return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(title ? title + "\n\n" + body : body).catch(function(){});
    return 0;
});
} // namespace
#endif

namespace flail {

bool SystemShare::share(const std::string& subject, const std::string& text) {
#ifdef __EMSCRIPTEN__
    return flail_web_share(subject.c_str(), text.c_str()) == 1;
#else
    (void)subject;
    (void)text;
    return false;
#endif
}

} // namespace flail
