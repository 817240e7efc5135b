#pragma once

#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class RefBase;

// While a copy is being made, remembers every handle copied so that handles pointing into the
// original can be re-pointed to the matching part of the copy.
class CloneContext {
 public:
  CloneContext();
  ~CloneContext();
  CloneContext(const CloneContext&) = delete;
  CloneContext& operator=(const CloneContext&) = delete;

  static CloneContext* Active() { return s_active; }

  void Map(const Object* original, Object* copy) { _map[original] = copy; }
  void Record(RefBase* ref) { _refs.push_back(ref); }
  void Forget(RefBase* ref);
  // Points every recorded handle that targets a mapped original at its copy.
  void Remap();

 private:
  static inline CloneContext* s_active = nullptr;
  CloneContext* _previous;
  std::unordered_map<const Object*, Object*> _map;
  std::vector<RefBase*> _refs;
};

}  // namespace engine
