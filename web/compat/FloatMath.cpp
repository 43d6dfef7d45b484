// The browser build's single-precision trigonometry, with the bits the native
// build's C library gives (the zandori_*.hpp headers say why and how): defined
// here, these take the place of the browser's own C library's at link time.
// Sine and cosine round their reduction as glibc does on a processor with
// fused multiply-add (most x86-64 ones since 2013, and the machines the page's
// results are compared on with the native ones). The other float functions the game calls
// (sqrtf, expf, logf, powf, fmodf) are the same in both libraries.
#include "zandori_arcsine.hpp"
#include "zandori_arctangent.hpp"
#include "zandori_sine.hpp"
#include "zandori_tangent.hpp"

extern "C" {
float sinf(float x) { return zandori::libm::sin<zandori::libm::Rounding::once>(x); }
float cosf(float x) { return zandori::libm::cos<zandori::libm::Rounding::once>(x); }
void sincosf(float x, float* s, float* c) { zandori::libm::sincos<zandori::libm::Rounding::once>(x, *s, *c); }
float tanf(float x) { return zandori::libm::tan(x); }
float asinf(float x) { return zandori::libm::asin(x); }
float acosf(float x) { return zandori::libm::acos(x); }
float atanf(float x) { return zandori::libm::atan(x); }
float atan2f(float y, float x) { return zandori::libm::atan2(y, x); }
}
