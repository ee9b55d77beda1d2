/*
 * Makes keyed listeners around a shared closure and carries out the call, preferring the bound
 * invoker.
 */
#include "core/EvtListener.h"

#include <stdexcept>

EvtListener EvtListener::Keyed(const void* key, Callback callback) {
    EvtListener listener;
    // An empty callback gives the null listener, without the key.
    if (!callback)
        return listener;
    listener.receiver_ = const_cast<void*>(key);
    listener.closure_ = std::make_shared<const Callback>(std::move(callback));
    return listener;
}

void EvtListener::operator()(const EvtArgs& args) const {
    if (invoke_)
        invoke_(receiver_, args);
    else if (closure_)
        (*closure_)(args);
    else
        throw std::logic_error("null listener called");
}
