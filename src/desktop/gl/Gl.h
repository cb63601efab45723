// The GL ES 3.0 API: through libepoxy on a desktop, where the driver's entry points are looked up at
// run time; a browser's WebGL 2 is GL ES 3.0 and comes with the toolchain's own headers.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
