// The slot table behind object ids: a generation per slot and a free list.
#include "engine/scene/object.h"

#include <vector>

namespace flail {
namespace {
struct Slots {
    std::vector<uint32_t> generations{0}; // slot 0 is never handed out
    std::vector<uint32_t> freeList;
    int live = 0;
};
// Never destroyed: a weak reference held by another static (a service installed for the whole
// run) may be checked while the process exits, after this file's statics would otherwise be gone.
Slots& slots() {
    static Slots* s = new Slots;
    return *s;
}
} // namespace

ObjectId ObjectRegistry::acquire() {
    Slots& s = slots();
    uint32_t index;
    if (!s.freeList.empty()) {
        index = s.freeList.back();
        s.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(s.generations.size());
        s.generations.push_back(0);
        // Each slot is in the free list at most once: room for them all now, so a burst of
        // destructions in a fight (a rag-doll's parts) never grows it.
        if (s.freeList.capacity() < s.generations.size()) s.freeList.reserve(s.generations.capacity());
    }
    uint32_t& gen = s.generations[index];
    gen = gen + 1 == 0 ? 1 : gen + 1;
    ++s.live;
    return {index, gen};
}

void ObjectRegistry::release(ObjectId id) {
    Slots& s = slots();
    if (!alive(id)) return;
    // Odd generations are live, even ones retired: bump to retire, next acquire bumps again.
    s.generations[id.index] += 1;
    if (s.generations[id.index] == 0) s.generations[id.index] = 2;
    s.freeList.push_back(id.index);
    --s.live;
}

bool ObjectRegistry::alive(ObjectId id) {
    const Slots& s = slots();
    return id.generation != 0 && id.index < s.generations.size() && s.generations[id.index] == id.generation;
}

Object::Object() : id_(ObjectRegistry::acquire()) {}
Object::~Object() {
    ObjectRegistry::release(id_);
}

} // namespace flail
