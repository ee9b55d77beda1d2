#include "platform/time/WallClock.h"
