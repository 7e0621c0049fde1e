// Every scene's UI meshes sized once it is built (an after-build call of every scene), so a
// panel, bar or number first shown later grows no buffer in its frame.
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"

#include <string_view>

namespace flail {
namespace {

void afterBuild(std::string_view) {
    if (Engine* e = Engine::current()) Graphic::prepareMeshes(*e);
}

struct Registrar {
    Registrar() { SceneRegistry::addAfterBuild(&afterBuild); }
} g_registrar;

} // namespace
} // namespace flail
