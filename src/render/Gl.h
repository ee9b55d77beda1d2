#pragma once

// Core-profile OpenGL entry points, resolved by the system's GL library at link time; in the
// browser, OpenGL ES 3.0 (WebGL 2), whose calls the renderer keeps to.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
