// LevelPage: one page of eight level buttons; fills them when the page first becomes active.
#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace flail {

class Level;

class LevelPage : public Component {
  public:
    static constexpr int LEVELS_PER_PAGE = 8;

    std::vector<Level*> levels; // in display order, 8
    int pageIndex = 0;

  protected:
    void start() override;
};

} // namespace flail
