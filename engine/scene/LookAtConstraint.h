#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Transform;

// Keeps its object turned towards the weighted centre of its sources, after every update
// (labels and health bars that face a camera).
class LookAtConstraint : public Component {
 public:
  struct Source {
    Ref<Transform> sourceTransform;
    float weight = 1.0f;
  };

  // How much of the aim is applied each frame, 0 to 1.
  float weight = 1.0f;
  bool constraintActive = true;

  int sourceCount() const { return static_cast<int>(_sources.size()); }
  Source GetSource(int index) const { return _sources[static_cast<size_t>(index)]; }
  void SetSource(int index, Source source) { _sources[static_cast<size_t>(index)] = std::move(source); }
  void AddSource(Source source) { _sources.push_back(std::move(source)); }

 protected:
  void LateUpdate() override;

 private:
  std::vector<Source> _sources;
};

}  // namespace engine
