/*
 * Turns the object by speed times frame time, which evens out the frame rate: at 100, a 0.02 s
 * frame adds 2 degrees.
 */
#include "src/ui/AutoRotate.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace Vantor {

void AutoRotate::Describe(engine::ComponentFields<AutoRotate>& f) { f.Field("_speed", &AutoRotate::_speed); }

void AutoRotate::Update() {
  transform()->Rotate(engine::Vector3::Up(), _speed * engine::Time::DeltaTime(), engine::Space::Self);
}

}  // namespace Vantor
