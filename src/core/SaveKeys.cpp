#include "core/SaveKeys.h"

std::string SaveKeys::BlockState(std::string_view blockPrefix) {
    return std::string(blockPrefix) + "State";
}

std::string SaveKeys::BlockMoney(std::string_view blockPrefix) {
    return std::string(blockPrefix) + "money";
}
