#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Bad content: the message names the file, the object path, the field and what was expected.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown by a field reader; the loader adds where it happened.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
