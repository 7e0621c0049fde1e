// The coin text's label and lifetime.
#include "combat/coin_add.h"

#include "engine/scene/engine.h"
#include "engine/ui/text.h"

#include <string>

namespace flail {

void CoinAdd::awake() {
    destroy(gameObject(), LIFETIME);
}

void CoinAdd::setCoin(int coin) {
    if (Text* t = txt.get()) t->setText(std::string(PREFIX) + std::to_string(coin) + SUFFIX);
}

} // namespace flail
