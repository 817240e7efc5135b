/*
 * Tracks handles copied during cloning: RefBase copies and assignments record themselves in the
 * innermost active context, and destroyed handles withdraw.
 */
#include "engine/scene/CloneContext.h"

#include <algorithm>

#include "engine/scene/Ref.h"

namespace engine {

CloneContext::CloneContext() : _previous(s_active) { s_active = this; }

CloneContext::~CloneContext() { s_active = _previous; }

void CloneContext::Forget(RefBase* ref) {
  // Searches from the back, where short-lived handles sit; next(it).base() is the forward iterator
  // to the same element.
  auto it = std::find(_refs.rbegin(), _refs.rend(), ref);
  if (it != _refs.rend()) _refs.erase(std::next(it).base());
}

void CloneContext::Remap() {
  // Remapping assigns handles, which must not be recorded again.
  s_active = _previous;
  for (RefBase* ref : _refs) {
    auto it = _map.find(ref->GetObject());
    if (it != _map.end()) ref->SetObject(it->second);
  }
  _refs.clear();
  s_active = this;
}

RefBase::RefBase(const RefBase& o) : _watch(o._watch) {
  if (CloneContext* c = CloneContext::Active()) c->Record(this);
}

RefBase& RefBase::operator=(const RefBase& o) {
  _watch = o._watch;
  if (CloneContext* c = CloneContext::Active()) c->Record(this);
  return *this;
}

RefBase::~RefBase() {
  if (CloneContext* c = CloneContext::Active()) c->Forget(this);
}

}  // namespace engine
