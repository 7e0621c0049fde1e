// EventHandler: a bus subscriber, made from a receiver object and one of its member functions.
// Two handlers are equal when they name the same receiver and the same operation, however they
// were built, so a component unsubscribes with a freshly made handler for (itself, the operation).
#pragma once

#include "engine/scene/object.h"

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

namespace flail {

/// What handler equality compares: the receiver's address and the operation.
struct HandlerKey {
    const void* receiver = nullptr;
    unsigned char op[2 * sizeof(void*)] = {};
    const void* type = nullptr; // the operation's type the bytes belong to (not the receiver's static type)
    bool operator==(const HandlerKey& o) const {
        return receiver == o.receiver && type == o.type && std::memcmp(op, o.op, sizeof op) == 0;
    }
};

template <class... Args> class EventHandler {
  public:
    /// A handler calling `(receiver->*op)(args...)`. The receiver must outlive its subscription;
    /// one that is an engine object (a component) and is destroyed while subscribed is skipped
    /// with an error line instead of being called.
    template <class R, class M>
    requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, R*, Args...>
    EventHandler(R* receiver, M op) {
        static_assert(sizeof(M) <= sizeof(HandlerKey::op), "member pointer too large");
        if constexpr (std::is_polymorphic_v<R>)
            key_.receiver = dynamic_cast<const void*>(receiver);
        else
            key_.receiver = static_cast<const void*>(receiver);
        std::memcpy(key_.op, &op, sizeof(M));
        key_.type = &typeTag<M>;
        receiver_ = receiver;
        thunk_ = &callMember<R, M>;
        if constexpr (std::is_base_of_v<Object, R>) {
            if (receiver) {
                receiverId_ = receiver->id();
                tracked_ = true;
            }
        }
    }
    /// A handler around any callable, equal to another when both name the same `receiver` and
    /// `key` (any two addresses the caller chooses, e.g. this and a static tag).
    EventHandler(const void* receiver, const void* key, std::function<void(Args...)> callable)
        : callable_(std::make_shared<const std::function<void(Args...)>>(std::move(callable))) {
        key_.receiver = receiver;
        key_.type = key;
    }

    void operator()(Args... args) const {
        if (thunk_)
            thunk_(receiver_, key_.op, args...);
        else if (callable_ && *callable_)
            (*callable_)(args...);
    }
    bool operator==(const EventHandler& o) const { return key_ == o.key_; }
    const HandlerKey& key() const { return key_; }
    /// False once a receiver that is an engine object has been destroyed.
    bool receiverAlive() const { return !tracked_ || ObjectRegistry::alive(receiverId_); }

  private:
    // One tag per member-pointer type: the same object and operation reached through a derived or a
    // base pointer is one handler.
    template <class M> static inline const char typeTag = 0;
    template <class R, class M>
    static void callMember(void* receiver, const unsigned char* bytes, Args... args) {
        M op;
        std::memcpy(&op, bytes, sizeof(M));
        (static_cast<R*>(receiver)->*op)(args...);
    }

    HandlerKey key_;
    void* receiver_ = nullptr;
    void (*thunk_)(void*, const unsigned char*, Args...) = nullptr;
    std::shared_ptr<const std::function<void(Args...)>> callable_;
    ObjectId receiverId_{};
    bool tracked_ = false;
};

} // namespace flail
