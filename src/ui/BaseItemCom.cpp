#include "ui/BaseItemCom.h"

void BaseItemCom::RefreshUI(const EvtArgs& /*obj*/) {}
