// ComponentRegistry: the live components of one kind (cameras, canvases, sprite renderers), kept
// by the engine as they are enabled and disabled, so drawing and input find them without walking
// the scene. Kept in creation order (object first, then component), the order a walk would give.
// The engine tells it of every component of its kind made and destroyed, enabled or not, and it
// keeps room for them all: enabling a waiting copy (an effect from its pool) never grows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace flail {

class Component;

/// Names a registry; a component kind returns its tag from Component::registryTag().
struct RegistryTag {
    const char* name;
};

class ComponentRegistry {
  public:
    /// Adds `c` (if absent) at its creation-order place.
    void add(Component* c);
    void remove(Component* c);
    /// A component of this kind was made (`joined`) or destroyed (`left`), live or not.
    void joined();
    void left();
    /// Every listed component, live ones only (destroy-pending ones stay until their frame ends).
    const std::vector<Component*>& items() const { return items_; }
    /// Changes whenever a component joins or leaves.
    uint64_t version() const { return version_; }

  private:
    std::vector<Component*> items_;
    uint64_t version_ = 0;
    std::size_t members_ = 0; // made and not destroyed
};

} // namespace flail
