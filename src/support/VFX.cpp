#include "support/VFX.h"

// No pool is wired yet: every request yields none.
engine::GameObject* VFX::GetResources(std::string_view /*Name*/) {
    return nullptr;
}
