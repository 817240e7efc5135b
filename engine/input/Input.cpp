/*
 * Turns queued finger and key events into the snapshot of touches and keys that the game reads
 * each frame. Injecting only appends to a queue; BeginFrame ages the old snapshot, then
 * ApplyQueued plays the queue into it, and may do so several times in one frame. A finger pressed
 * and lifted within one frame has its lift held back to the next, so readers see both phases. All
 * of it lives in one static State.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {

namespace {

struct RawEvent {
  enum class Kind { Down, Move, Up, Cancel, Key } kind;
  int finger = 0;
  Vector2 position;
  KeyCode key = KeyCode::None;
  bool down = false;
};

constexpr size_t KEY_COUNT = static_cast<size_t>(KeyCode::Count);

struct State {
  std::vector<Touch> touches;
  std::vector<int> claimed;
  // queue waits for the next ApplyQueued, deferred for the next BeginFrame, and work is the batch
  // being applied.
  std::vector<RawEvent> queue, deferred, work;
  // held lasts as long as the key is down; pressed and released mark this frame's changes, and a
  // quick tap sets both.
  std::array<bool, KEY_COUNT> held{}, pressed{}, released{};
};

State& S() {
  static State state;
  return state;
}

// The pointer goes stale once a touch is added or removed, so don't keep it across frames.
Touch* Find(int finger) {
  for (Touch& t : S().touches) {
    if (t.fingerId == finger) return &t;
  }
  return nullptr;
}

bool Lifted(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

bool IsDeferred(int finger) {
  for (const RawEvent& e : S().deferred) {
    if (e.kind != RawEvent::Kind::Key && e.finger == finger) return true;
  }
  return false;
}

void Apply(const RawEvent& e) {
  State& s = S();
  if (e.kind == RawEvent::Kind::Key) {
    const auto k = static_cast<size_t>(e.key);
    // An event that changes nothing is dropped, so a repeated key-down makes no second pressed
    // edge. Slot 0 stays unused.
    if (k == 0 || k >= KEY_COUNT || s.held[k] == e.down) return;
    s.held[k] = e.down;
    (e.down ? s.pressed : s.released)[k] = true;
    return;
  }
  // Once a finger waits for the next frame, its later events wait too, to keep their order.
  if (IsDeferred(e.finger)) {
    s.deferred.push_back(e);
    return;
  }
  Touch* t = Find(e.finger);
  switch (e.kind) {
    case RawEvent::Kind::Down:
      if (!t) {
        s.touches.push_back({e.finger, TouchPhase::Began, e.position, {}, e.position});
        return;
      }
      [[fallthrough]];  // a second press of a finger already down is a move
    case RawEvent::Kind::Move:
      if (!t || Lifted(*t)) return;
      // Several moves in one frame add up: 10 to 14 to 20 leaves a delta of 10.
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      // Began outlasts moves in the same frame; otherwise readers would miss the press.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      return;
    case RawEvent::Kind::Up:
    case RawEvent::Kind::Cancel:
      if (!t || Lifted(*t)) return;
      // A finger that came down this frame lifts next frame, so everyone sees it begin.
      if (t->phase == TouchPhase::Began) {
        // Down and Up in frame 1 show as Began in frame 1 and Ended in frame 2, and the touch is
        // gone in frame 3.
        s.deferred.push_back(e);
        return;
      }
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      t->phase = e.kind == RawEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      return;
    case RawEvent::Kind::Key: return;
  }
}

}  // namespace

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
// at() throws std::out_of_range on a bad index.
const Touch& Input::GetTouch(int index) { return S().touches.at(static_cast<size_t>(index)); }
std::span<const Touch> Input::Touches() { return S().touches; }

const Touch* Input::FindTouch(int fingerId) { return Find(fingerId); }

void Input::ClaimTouch(int fingerId) {
  if (!IsClaimed(fingerId)) S().claimed.push_back(fingerId);
}

bool Input::IsClaimed(int fingerId) {
  const auto& c = S().claimed;
  return std::find(c.begin(), c.end(), fingerId) != c.end();
}

bool Input::GetKey(KeyCode key) {
  const auto k = static_cast<size_t>(key);
  return k < KEY_COUNT && S().held[k];
}
bool Input::GetKeyDown(KeyCode key) {
  const auto k = static_cast<size_t>(key);
  return k < KEY_COUNT && S().pressed[k];
}
bool Input::GetKeyUp(KeyCode key) {
  const auto k = static_cast<size_t>(key);
  return k < KEY_COUNT && S().released[k];
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
  RawEvent::Kind kind;
  switch (phase) {
    case TouchPhase::Began: kind = RawEvent::Kind::Down; break;
    case TouchPhase::Moved: kind = RawEvent::Kind::Move; break;
    case TouchPhase::Ended: kind = RawEvent::Kind::Up; break;
    case TouchPhase::Canceled: kind = RawEvent::Kind::Cancel; break;
    // Other phases describe a state rather than an event, so nothing is queued.
    default: return;
  }
  S().queue.push_back({kind, fingerId, position});
}

void Input::InjectKey(KeyCode key, bool down) { S().queue.push_back({RawEvent::Kind::Key, 0, {}, key, down}); }

void Input::ReleaseAll() {
  State& s = S();
  // Pending events go first, or a queued press could still land after the release. The lifts
  // queued below take effect at the next ApplyQueued.
  s.queue.clear();
  s.deferred.clear();
  for (const Touch& t : s.touches) {
    if (!Lifted(t)) s.queue.push_back({RawEvent::Kind::Cancel, t.fingerId, t.position});
  }
  for (size_t k = 1; k < KEY_COUNT; ++k) {
    if (s.held[k]) s.queue.push_back({RawEvent::Kind::Key, 0, {}, static_cast<KeyCode>(k), false});
  }
}

void Input::BeginFrame() {
  State& s = S();
  // Claims end here rather than at the lift, so a touch is still claimed in its Ended frame. This
  // must precede the erase below, which discards the ids.
  for (const Touch& t : s.touches) {
    if (Lifted(t)) s.claimed.erase(std::remove(s.claimed.begin(), s.claimed.end(), t.fingerId), s.claimed.end());
  }
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(), Lifted), s.touches.end());
  // Remaining fingers count as still until a move arrives this frame.
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  s.pressed.fill(false);
  s.released.fill(false);
  // Events held back last frame come first.
  s.queue.insert(s.queue.begin(), s.deferred.begin(), s.deferred.end());
  s.deferred.clear();
}

void Input::Reset() { S() = State{}; }

void Input::ApplyQueued() {
  State& s = S();
  // Swapping lets both vectors keep their capacity. Apply adds only to deferred, so the loop's
  // vector never changes under it.
  s.work.swap(s.queue);
  s.queue.clear();
  for (const RawEvent& e : s.work) Apply(e);
  s.work.clear();
}

}  // namespace engine
