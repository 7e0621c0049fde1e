// The storage-full watch: one look at the store's flag a frame.
#include "services/storage_notice.h"

#include "engine/platform/prefs.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "services/service_notice.h"

namespace flail {

void StorageNotice::install() {
    if (Engine::get().findObjectOfType<StorageNotice>()) return;
    GameObject* persistent = GameObject::create("StorageNotice");
    dontDestroyOnLoad(persistent);
    persistent->addComponent<StorageNotice>();
}

void StorageNotice::update() {
    if (Prefs::takeStorageFullNotice()) ServiceNotice::show(TEXT, SHOW_SECONDS);
}

} // namespace flail
