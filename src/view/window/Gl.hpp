#pragma once
// The OpenGL the window draws with: OpenGL 3.3 core through libepoxy on a
// desktop, WebGL 2 in a browser (OpenGL ES 3.0, whose shaders say so on their
// first line and give their precision). Everything else is the same calls.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace zandori::view {

#ifdef __EMSCRIPTEN__
inline constexpr bool kGlEs = true;
inline constexpr const char* kGlslVersion = "#version 300 es";
inline constexpr const char* kGlslPrologue = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr bool kGlEs = false;
inline constexpr const char* kGlslVersion = "#version 330 core";
inline constexpr const char* kGlslPrologue = "#version 330 core\n";
#endif

}  // namespace zandori::view
