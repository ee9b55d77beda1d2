#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

// A component of which a scene has one instance, found or made on first use.
template <class T> class MonoSingleton : public engine::Component {
public:
    // The scene's instance: the first active T of the scene, or else a new object named after
    // T that survives scene loads. OnInit runs each time the instance has to be found or made.
    static T& inst(engine::Scene& scene);

    virtual void OnInit() {}

protected:
    MonoSingleton() = default;

private:
    static bool Holds(const engine::Scene& scene);
    static std::string TypeName();

    inline static engine::Ref<T> m_inst;
    // Everything runs on the main thread; the lock only keeps a second thread from making a
    // second instance.
    inline static std::mutex m_lock;
};

template <class T> bool MonoSingleton<T>::Holds(const engine::Scene& scene) {
    // A destroyed instance reads empty; one of another scene (tests run several) does not count.
    return m_inst && m_inst->InScene() && &m_inst->GetScene() == &scene;
}

template <class T> std::string MonoSingleton<T>::TypeName() {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
}

template <class T> T& MonoSingleton<T>::inst(engine::Scene& scene) {
    if (Holds(scene))
        return *m_inst;
    const std::lock_guard<std::mutex> guard(m_lock);
    if (Holds(scene))
        return *m_inst;
    T* found = scene.FindFirst<T>();
    if (!found) {
        engine::GameObject& holder = scene.CreateObject(TypeName());
        holder.SetSurviveSceneLoads(true);
        found = &holder.AddComponent<T>();
    }
    m_inst = found;
    found->OnInit();
    return *found;
}
