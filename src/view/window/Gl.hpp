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
inline constexpr const char* kGlslVersion = "#version 300 es";
inline constexpr const char* kGlslPrologue = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
/// Whether a GL error says the context is gone. In a browser the canvas tells
/// of that itself, and the context may come back.
inline bool contextLostError(GLenum) { return false; }
#else
inline constexpr const char* kGlslVersion = "#version 330 core";
inline constexpr const char* kGlslPrologue = "#version 330 core\n";
inline bool contextLostError(GLenum error) { return error == GL_CONTEXT_LOST; }
#endif

}  // namespace zandori::view
