#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Material;
class Prefab;
}  // namespace engine

namespace scenegen {

// Objects written as instances of other templates, for SceneOutput::Write.
using Instances = std::vector<std::pair<const engine::GameObject*, std::shared_ptr<engine::Prefab>>>;

// An empty object under parent.
engine::GameObject* Node(engine::GameObject* parent, const std::string& name, engine::Vector3 at = {});
// A painted primitive ("Box", "Sphere", "Cylinder", "Cone", "Capsule", "Plane", "Quad") under parent.
engine::GameObject* Part(engine::GameObject* parent, const std::string& name, const std::string& mesh,
                         const std::shared_ptr<engine::Material>& paint, engine::Vector3 at, engine::Vector3 scale,
                         engine::Vector3 euler = {});
// A flat painted primitive that pulses in size, to be seen from afar. The pulse is on a holder of
// unit scale (returned), so that it never turns the flat shape inside out.
engine::GameObject* Pulsing(engine::GameObject* parent, const std::string& name, const std::string& mesh,
                            const std::shared_ptr<engine::Material>& paint, engine::Vector3 at, engine::Vector3 scale);
// A box the beaver walks on: tagged for its footsteps, on the ground layer.
engine::GameObject* Ground(engine::GameObject* parent, const std::string& name,
                           const std::shared_ptr<engine::Material>& paint, engine::Vector3 centre, engine::Vector3 size,
                           const char* tag = "Grass");
// An invisible trigger volume.
engine::GameObject* Trigger(engine::GameObject* parent, const std::string& name, engine::Vector3 at,
                            engine::Vector3 size);
// A copy of a template under parent, turned by yaw, recorded as an instance.
engine::GameObject* Place(Instances& instances, const std::shared_ptr<engine::Prefab>& prefab,
                          engine::GameObject* parent, engine::Vector3 at, float yaw = 0.0f);
// A template written earlier in the run; null, with a message, when it is missing.
std::shared_ptr<engine::Prefab> Template(const std::string& path);

}  // namespace scenegen
