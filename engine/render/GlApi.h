#pragma once

// The GL entry points: epoxy's loader natively; in the browser, WebGL2 through OpenGL ES 3.0.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
