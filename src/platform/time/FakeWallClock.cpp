#include "platform/time/FakeWallClock.h"
