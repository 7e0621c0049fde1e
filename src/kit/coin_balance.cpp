// CoinBalance: the balance text follows the store.
#include "kit/coin_balance.h"

#include "core/data.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "engine/ui/text.h"

#include <string>

namespace flail {

// Shows the stored coin count in a label, at start and again on each COIN_UPDATED.
void CoinBalance::start() {
    refresh();
    EventService::Instance().GetEvent<MessageImp::COIN_UPDATED>().Subscribe({this, &CoinBalance::refresh});
    subscribed_ = true;
}

void CoinBalance::onDestroy() {
    // start() may not have run; the pair given here has to match the one that was subscribed.
    if (subscribed_)
        EventService::Instance().GetEvent<MessageImp::COIN_UPDATED>().Unsubscribe(
            {this, &CoinBalance::refresh});
}

void CoinBalance::refresh() {
    if (label) label->setText(std::to_string(Data::getCoins()));
}

} // namespace flail
