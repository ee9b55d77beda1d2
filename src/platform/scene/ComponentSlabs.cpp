#include "platform/scene/ComponentSlabs.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kClasses = ComponentSlabs::LargestCell / kGrain;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeCell {
    FreeCell* Next;
};

struct SizeClass {
    std::vector<std::unique_ptr<unsigned char[]>> Owned;
    FreeCell* Free = nullptr;
};

// Never destroyed: a component held by a static may end after main returns.
std::array<SizeClass, kClasses>& Classes() {
    static auto* const classes = new std::array<SizeClass, kClasses>();
    return *classes;
}

bool FromSlabs(std::size_t size) {
    return !kSanitized && size > 0 && size <= ComponentSlabs::LargestCell;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

void Grow(SizeClass& sizeClass, std::size_t cellBytes) {
    const std::size_t cells = kSlabBytes / cellBytes;
    // new[] of unsigned char is aligned for any object of its size.
    sizeClass.Owned.push_back(std::make_unique<unsigned char[]>(cells * cellBytes));
    unsigned char* const slab = sizeClass.Owned.back().get();
    // Linked so that the first cell is handed out first: components made in order stay in order.
    for (std::size_t i = cells; i-- > 0;) {
        auto* const cell = reinterpret_cast<FreeCell*>(slab + i * cellBytes);
        cell->Next = sizeClass.Free;
        sizeClass.Free = cell;
    }
}

} // namespace

void* ComponentSlabs::Take(std::size_t size) {
    if (!FromSlabs(size))
        return ::operator new(size);
    const std::size_t index = ClassOf(size);
    SizeClass& sizeClass = Classes()[index];
    if (!sizeClass.Free)
        Grow(sizeClass, (index + 1) * kGrain);
    FreeCell* const cell = sizeClass.Free;
    sizeClass.Free = cell->Next;
    return cell;
}

void ComponentSlabs::Give(void* cell, std::size_t size) {
    if (!FromSlabs(size)) {
        ::operator delete(cell);
        return;
    }
    SizeClass& sizeClass = Classes()[ClassOf(size)];
    auto* const freed = static_cast<FreeCell*>(cell);
    freed->Next = sizeClass.Free;
    sizeClass.Free = freed;
}

} // namespace engine
