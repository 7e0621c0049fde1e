// NetManager: downloads a text across frames. The one instance lives on its own persistent
// object, made on first use; loadUrl's routine may be started on it or on any other component.
#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <optional>
#include <string>

namespace flail {

class NetManager : public Component {
  public:
    static constexpr const char* OBJECT_NAME = "NetManager";
    using Finish = std::function<void(const std::optional<std::string>& text)>;

    /// The downloader; nullptr (logged) without an engine. Main thread.
    static NetManager* Instance();
    /// A routine that fetches `url` and then calls `finish` exactly once on the main thread: with
    /// the reply, or with none after one error line when the request failed.
    static Routine loadUrl(std::string url, Finish finish);
    /// Starts loadUrl on the instance. Main thread.
    static void load(const std::string& url, Finish finish);

  protected:
    void onDestroy() override;
};

} // namespace flail
