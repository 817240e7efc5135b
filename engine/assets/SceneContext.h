#pragma once

#include <string>
#include <string_view>

#include "engine/services/JsonDocument.h"

namespace engine {

class GameObject;

// What field values need while a scene file is read: the objects of the file by path, and a place
// for the first error. fieldPath names the value being read ("health", "drops[2]").
class SceneReadContext {
 public:
  virtual ~SceneReadContext() = default;
  // An object of the file by its path of names from a root ("Dam/Step1/Site"); null when none.
  virtual GameObject* FindObject(std::string_view path) = 0;

  bool Fail(const std::string& message) {
    if (error.empty()) error = (fieldPath.empty() ? "" : "field " + fieldPath + ": ") + message;
    return false;
  }
  bool FailValue(std::string_view expected, JsonView found) {
    return Fail("expected " + std::string(expected) + ", found " + found.Describe());
  }

  std::string fieldPath;
  std::string error;
};

// What field values need while a scene file is written.
class SceneWriteContext {
 public:
  virtual ~SceneWriteContext() = default;
  // The path of an object of the file; false when it lies outside what is being written.
  virtual bool PathOf(const GameObject& object, std::string& path) = 0;

  void Fail(const std::string& message) {
    if (error.empty()) error = (fieldPath.empty() ? "" : "field " + fieldPath + ": ") + message;
  }

  std::string fieldPath;
  std::string error;
};

}  // namespace engine
