// The browser build's single-precision trigonometry gives what the native
// build's C library gives (the zandori_*.hpp headers say why and how): defined
// here, these stand in for the browser's own C library's at link time. The
// other float functions the game calls (sqrtf, expf, logf, powf, fmodf) are
// the same in both libraries.
#include "zandori_arcsine.hpp"
#include "zandori_arctangent.hpp"
#include "zandori_sine.hpp"
#include "zandori_tangent.hpp"

extern "C" {
float sinf(float x) { return zandori::libm::sin(x); }
float cosf(float x) { return zandori::libm::cos(x); }
void sincosf(float x, float* s, float* c) {
    *s = zandori::libm::sin(x);
    *c = zandori::libm::cos(x);
}
float tanf(float x) { return zandori::libm::tan(x); }
float asinf(float x) { return zandori::libm::asin(x); }
float acosf(float x) { return zandori::libm::acos(x); }
float atanf(float x) { return zandori::libm::atan(x); }
float atan2f(float y, float x) { return zandori::libm::atan2(y, x); }
}
