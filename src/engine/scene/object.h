// Identity of engine objects (game objects and components) and weak references to them.
// Every object gets an id with a generation; when the object is destroyed its slot's generation
// moves on, so any Ref still holding the old id reads as none. This is how game code asks
// "is my target still there?" without owning it.
#pragma once

#include <cstdint>
#include <string>

namespace flail {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 never names a live object
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool valid() const { return generation != 0; }
};

/// Process-wide slot table behind ObjectId. Main thread only.
class ObjectRegistry {
  public:
    static ObjectId acquire();
    static void release(ObjectId id);
    static bool alive(ObjectId id);
};

/// Base of GameObject and Component: a name and an identity.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    std::string name;

  private:
    ObjectId id_;
};

/// A non-owning reference that compares as none once its object is destroyed.
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), id_(p ? p->id() : ObjectId{}) {}
    template <class U> Ref(const Ref<U>& o) : Ref(o.get()) {}

    /// The object, or nullptr if it never was or has been destroyed.
    T* get() const { return ptr_ && ObjectRegistry::alive(id_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* ptr_ = nullptr;
    ObjectId id_{};
};

} // namespace flail
