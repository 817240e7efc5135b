#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/core/KitManager.h"

namespace engine {
class Sprite;
}

namespace Vantor::Quillon {

// Localisation: the game ships one language, so the language button stays hidden.
class I18nManager : public KitManager<I18nManager, &VtManager::i18nManager> {
 public:
  static constexpr int EXECUTION_ORDER = -14;

  std::vector<std::string> languages{"EN"};

  int LanguageCount() const { return static_cast<int>(languages.size()); }
  const std::string& CurrentLanguage() const { return languages[_current]; }
  // The flag of the current language (none shipped yet).
  std::shared_ptr<engine::Sprite> GetCurrentStrite() const { return nullptr; }
  void NextLanguages() { _current = (_current + 1) % languages.size(); }

 private:
  size_t _current = 0;
};

}  // namespace Vantor::Quillon
