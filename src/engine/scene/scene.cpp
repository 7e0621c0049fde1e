// The scene table.
#include "engine/scene/scene.h"

#include <algorithm>
#include <map>

namespace flail {
namespace {
std::map<std::string, SceneRegistry::Builder, std::less<>>& table() {
    static std::map<std::string, SceneRegistry::Builder, std::less<>> t;
    return t;
}
std::vector<SceneRegistry::AfterBuild>& afterBuilds() {
    static std::vector<SceneRegistry::AfterBuild> calls;
    return calls;
}
} // namespace

void SceneRegistry::add(std::string name, Builder build) {
    table()[std::move(name)] = std::move(build);
}
bool SceneRegistry::has(std::string_view name) {
    return table().find(name) != table().end();
}
const SceneRegistry::Builder* SceneRegistry::find(std::string_view name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : &it->second;
}
std::vector<std::string> SceneRegistry::names() {
    std::vector<std::string> out;
    for (const auto& [name, _] : table())
        out.push_back(name);
    return out;
}

void SceneRegistry::addAfterBuild(AfterBuild call) {
    if (call && std::find(afterBuilds().begin(), afterBuilds().end(), call) == afterBuilds().end())
        afterBuilds().push_back(call);
}
void SceneRegistry::afterBuild(std::string_view scene) {
    for (AfterBuild call : afterBuilds())
        call(scene);
}

} // namespace flail
