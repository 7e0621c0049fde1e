// Notice: a line of text that tells the player why a tap did not do what it asked ("You need 150
// more coins", "Win level 7 to open level 8"). It shows for a few seconds of real time, fades out
// and hides; a new message starts the time over.
#pragma once

#include "engine/scene/component.h"

#include <string>

namespace flail {

class Text;

class Notice : public Component {
  public:
    static constexpr float SHOW_SECONDS = 4;
    static constexpr float FADE_SECONDS = 0.4f;

    /// Shows `message` on the Text of this object for `seconds`.
    void show(const std::string& message, float seconds = SHOW_SECONDS);
    /// Hides it at once.
    void hide();
    bool showing() const { return left_ > 0; }

  protected:
    void awake() override;
    void update() override;

  private:
    void setAlpha(float a);

    Text* text_ = nullptr;
    float left_ = 0;
    float alpha_ = 1; // the text's own alpha, restored when it shows again
};

} // namespace flail
