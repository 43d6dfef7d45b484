/*
 * Adds TouchJoystick to the type registry under the name "TouchJoystick".
 */
#include "packages/touch/TouchJoystick.hpp"

namespace zandori::touch {

void registerTouchTypes() { TypeRegistry::instance().add<TouchJoystick>("TouchJoystick"); }

}  // namespace zandori::touch
