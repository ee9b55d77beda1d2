#pragma once

#include <string>

#include "platform/GameObject.h"

namespace engine {

// A reference to a template by its path ("Houses/House1"), as stored in content files.
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::string path, const GameObject* target)
        : path_(std::move(path)), target_(target) {}

    const std::string& Path() const { return path_; }
    const GameObject* Get() const { return target_; }
    explicit operator bool() const { return target_ != nullptr; }
    const GameObject& operator*() const { return *target_; }
    const GameObject* operator->() const { return target_; }

private:
    std::string path_;
    const GameObject* target_ = nullptr; // owned by the scene's template library
};

} // namespace engine
