#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/scene/LifeTokenPool.h"

namespace engine {

// Shared between an engine object and every weak reference to it; cleared when the engine
// destroys the object.
struct LifeToken {
    bool Alive = true;
};

// Base of everything the scene owns and the game may hold weakly.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { life_->Alive = false; }

    bool IsAlive() const { return life_->Alive; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

protected:
    void MarkDead() { life_->Alive = false; }

private:
    std::shared_ptr<LifeToken> life_ =
        std::allocate_shared<LifeToken>(LifeTokenPool::Allocator<LifeToken>());
};

// A weak reference to a scene object or component. Reads as empty once the engine has
// destroyed its target: this is the engine's null test.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? target->Life() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return life_ && life_->Alive ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        target_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* target_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

} // namespace engine
