#pragma once

#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/scene/Ref.h"

// The argument array of an event: dynamically typed values, empty for most events.
using EvtArgs = std::vector<std::any>;

// A listener of the event bus. Two listeners are equal when they call the same operation on the
// same receiver, so one built again from the same parts removes the registered one:
//
//     EvtDispatcher::AddListener(Events::OnLvAdd, EvtListener::Bind<&BaseBlock::OnLvAdd>(*this));
//     EvtDispatcher::RemoveListener(Events::OnLvAdd,
//     EvtListener::Bind<&BaseBlock::OnLvAdd>(*this));
//
// A default-constructed listener is the null listener.
//
// A listener whose receiver (or key) is a component or an object of the scene is weak: once the
// engine has destroyed it the listener is gone, and the event bus skips it and drops it instead
// of calling into freed memory. Removing it when the receiver is destroyed stays good manners.
class EvtListener {
public:
    using Callback = std::function<void(const EvtArgs&)>;

    EvtListener() = default;

    // Calls receiver.*Method(args); the identity is (receiver, Method).
    template <auto Method, class C> static EvtListener Bind(C& receiver);
    // Calls callback; the identity is key alone, so one key stands for one operation.
    static EvtListener Keyed(const void* key, Callback callback);
    // The same for a key the scene owns (usually the component whose closure this is): the
    // listener is gone once the key has been destroyed.
    template <class K>
    requires std::is_base_of_v<engine::Tracked, K>
    static EvtListener Keyed(const K* key, Callback callback);

    bool IsNull() const { return !invoke_ && !closure_; }
    // True once the scene has destroyed the receiver: the listener must not be called.
    bool IsGone() const { return life_ && !life_->Alive; }
    void operator()(const EvtArgs& args) const;

    // What equality compares: the receiver (or key) and the operation.
    struct Identity {
        const void* Receiver = nullptr;
        const void* Operation = nullptr;
        bool operator==(const Identity&) const = default;
    };
    Identity Id() const { return {receiver_, operation_}; }

    friend bool operator==(const EvtListener& a, const EvtListener& b) { return a.Id() == b.Id(); }

private:
    using Invoker = void (*)(void* receiver, const EvtArgs& args);

    // One distinct address per bound operation: variables, unlike functions, are never merged.
    template <auto Method> static constexpr char kOperationTag = 0;

    template <auto Method, class C> static void Invoke(void* receiver, const EvtArgs& args) {
        (static_cast<C*>(receiver)->*Method)(args);
    }

    void* receiver_ = nullptr;
    const void* operation_ = nullptr;
    Invoker invoke_ = nullptr;
    std::shared_ptr<const Callback> closure_; // shared: copying a listener per call stays cheap
    std::shared_ptr<engine::LifeToken> life_; // the receiver's, when the scene owns it
};

template <auto Method, class C> EvtListener EvtListener::Bind(C& receiver) {
    EvtListener listener;
    listener.receiver_ = static_cast<void*>(&receiver);
    listener.operation_ = &kOperationTag<Method>;
    listener.invoke_ = &Invoke<Method, C>;
    if constexpr (std::is_base_of_v<engine::Tracked, C>)
        listener.life_ = receiver.Life();
    return listener;
}

template <class K>
requires std::is_base_of_v<engine::Tracked, K> EvtListener EvtListener::Keyed(const K* key,
                                                                              Callback callback) {
    EvtListener listener = Keyed(static_cast<const void*>(key), std::move(callback));
    if (key && !listener.IsNull())
        listener.life_ = key->Life();
    return listener;
}
