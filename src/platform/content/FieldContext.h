#pragma once

#include <functional>
#include <string_view>

namespace engine {

class Component;
class GameObject;

// What a field reader may ask of the content loader.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Runs once every object of the file exists (references are resolved then). A FieldError
    // thrown inside is reported against the field being read now.
    virtual void Later(std::function<void(FieldContext&)> fixup) = 0;
    // An object of the same file by path from the file's root ("Map/Cube"); throws FieldError.
    virtual GameObject* ResolveObject(std::string_view path) = 0;
    // A template by path ("Houses/House1"); throws FieldError.
    virtual const GameObject* ResolveTemplate(std::string_view path) = 0;
};

// Maps references from an original tree to its copy while a copy is made.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    // The copy of an object inside the copied tree; any other object maps to itself.
    virtual GameObject* Map(GameObject* original) const = 0;
    virtual Component* Map(Component* original) const = 0;
};

} // namespace engine
