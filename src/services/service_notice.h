// ServiceNotice: a short message in a pill near the bottom of the screen ("Copied to the
// clipboard"), on its own canvas above everything, fading out after a couple of seconds of real
// time. It takes no touches.
#pragma once

#include "engine/scene/component.h"

#include <string>

namespace flail {

class Image;
class Text;

class ServiceNotice : public Component {
  public:
    static constexpr const char* OBJECT_NAME = "ServiceNotice";
    static constexpr float SHOW_SECONDS = 2.2f;
    static constexpr float FADE_SECONDS = 0.35f;

    /// Shows `text` for `seconds` of real time (replacing a notice still up). Logs instead
    /// without an engine. Main thread.
    static void show(const std::string& text, float seconds = SHOW_SECONDS);
    /// The live notice, or nullptr.
    static ServiceNotice* current();

    bool visible() const;
    const std::string& text() const;

  protected:
    void update() override;

  private:
    static ServiceNotice* make();
    Image* pill_ = nullptr;
    Text* label_ = nullptr;
    float left_ = 0;
};

} // namespace flail
