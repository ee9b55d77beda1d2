#pragma once

// Core-profile OpenGL entry points, resolved by the system's GL library at link time.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
