#include "engine/scene/FlareLayer.hpp"

// FlareLayer carries no state beyond the enabled flag every component has; this
// unit keeps the one-class-one-pair layout.
