#pragma once

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {

// A reference to a template by its path ("Houses/House1"), as stored in content files.
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::string path, const GameObject* target)
        : path_(std::move(path)), target_(target) {}

    const std::string& Path() const { return path_; }
    // Null once the template library has dropped or replaced the template.
    const GameObject* Get() const { return target_.Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    const GameObject& operator*() const { return *Get(); }
    const GameObject* operator->() const { return Get(); }

private:
    std::string path_;
    Ref<const GameObject> target_; // owned by the scene's template library
};

} // namespace engine
