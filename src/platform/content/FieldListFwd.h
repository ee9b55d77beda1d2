#pragma once

namespace engine {

// What a component header needs to declare its stored fields, `static void
// Describe(FieldList<T>& fields)`: the name alone. Its source includes FieldList.h, and with it
// the JSON reader, where the fields are described.
template <class T> class FieldList;

} // namespace engine
