// FighterRecycler: lets a fallen fighter's rag-doll be placed again instead of built anew. The
// builder adds it last and it notes the state the template was made in: every object's local
// pose, scale, tag and active flag, every component's enabled flag, every sprite's material and
// colour, and the fighter settings the template gives. reset() writes all of it back onto a
// parked copy (joints on again, bodies still, the parts back in their places, each part's and
// fighter's fight state cleared), so the copy behaves as a fresh one once its components start
// again. A copy whose tree was changed (an object or component added or removed) is not reused.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <memory>
#include <string>
#include <vector>

namespace flail {

class GameObject;
class Material;
class SpriteRenderer;

class FighterRecycler : public Component {
  public:
    /// Notes the tree as it stands (the builder calls it once, before anyone changes it).
    void capture();
    /// The template reset for a parked fighter copy (Resources::setPooled); false when `root`
    /// has no recycler or its tree no longer matches what was noted.
    static bool reset(GameObject* root);

  private:
    struct Node {
        Ref<GameObject> object;
        Vec3 position, scale;
        float rotation = 0;
        std::string tag;
        bool active = true;
    };
    struct Part {
        Ref<Component> component;
        bool enabled = true;
    };
    struct Look {
        Ref<SpriteRenderer> renderer;
        std::shared_ptr<Material> material;
        Color color;
    };
    struct Settings {
        float sensitivity = 1, hp = 100, hpBase = 100, damageRate = 1;
        float attackChance = 95, weaponAttackChance = 10, weaponDefendChance = 10;
    };

    void note(GameObject* go);
    bool matches() const;
    void restore();

    std::vector<Node> nodes_;
    std::vector<Part> parts_;
    std::vector<Look> looks_;
    Settings player_, ai_;
};

} // namespace flail
