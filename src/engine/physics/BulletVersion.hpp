#pragma once
// The Bullet this layer is written against. The layer replaces some of
// Bullet's passes, reads and writes members Bullet keeps for its own use and
// relies on the order of its step; docs/physics.md lists every such place,
// what it assumes and how to re-check it. Another Bullet is refused here (and
// when the build is configured) until that list has been gone through.
#include <LinearMath/btScalar.h>

static_assert(BT_BULLET_VERSION == 324,
              "the physics layer is written against Bullet 3.24: go through the list in docs/physics.md "
              "(\"Moving to another Bullet\") before allowing another version");
// The layer hands floats to Bullet and back, folds their bits into shape keys
// and golden runs, and compares them bit for bit.
static_assert(sizeof(btScalar) == sizeof(float),
              "the physics layer needs Bullet built in single precision (BT_USE_DOUBLE_PRECISION is set): "
              "see docs/physics.md (\"Moving to another Bullet\")");
