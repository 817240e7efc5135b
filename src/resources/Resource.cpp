/*
 * Keeps one kind's number and its counter model in step; both the model and its text may be
 * absent, and counting then goes on without them.
 */
#include "src/resources/Resource.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Vantor {

Resource::Resource(ItemType type, engine::GameObject* instance, ResourceData data)
    : _instance(instance),
      _text(instance ? instance->GetComponentInChildren<engine::Text>(true) : nullptr),
      _blockType(type),
      _resourceData(std::move(data)) {}

// Shows the counter again if an earlier removal had emptied and hidden it.
void Resource::AddResource() {
  ++_resources;
  UpdateText();
  if (_instance && !_instance->activeSelf()) _instance->SetActive(true);
}

void Resource::RemoveResource() {
  --_resources;
  // Going from 1 to 0 hides the counter; a call at 0 reaches -1 and is set back to 0.
  if (_resources <= 0) {
    _resources = 0;
    Enable(false);
  }
  UpdateText();
}

// Changes number and text but not visibility; the caller follows with Enable where that matters.
void Resource::SetResource(int count) {
  _resources = count;
  UpdateText();
}

void Resource::Enable(bool enable) {
  if (_instance) _instance->SetActive(enable);
}

void Resource::UpdateText() {
  if (_text) _text->SetText(std::to_string(_resources));
}

}  // namespace Vantor
