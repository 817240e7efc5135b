/*
 * Stores session reports in the kit's data store and posts them until the server accepts them.
 * Keep adds a report and trims the list; SendKept posts what the list names, and its completion
 * takes an accepted report out of both list and store. The stored index gives the order, while
 * _sending marks in memory the numbers under way.
 */
#include "src/services/SessionReports.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "engine/services/Json.h"
#include "src/core/VtDataManager.h"
#include "src/services/RequestManager.h"

namespace Vantor::Quillon {

std::vector<int> SessionReports::Kept(const VtDataManager& store) {
  std::vector<int> numbers;
  const std::string text = store.GetString(INDEX, "[]");
  std::string error;
  if (!engine::Json::Read(text, numbers, error)) {
    engine::Log::Warning("analytics",
                         "the list of kept session reports is unreadable (" + error + "): starting a new one");
    // With an empty list Keep numbers from 1 again, writing over any report left under that key.
    return {};
  }
  return numbers;
}

std::string SessionReports::Report(const VtDataManager& store, int number) {
  return store.GetString(REPORT + std::to_string(number), "");
}

void SessionReports::WriteIndex(VtDataManager& store, const std::vector<int>& numbers) {
  store.SetString(INDEX, engine::Json::Write(numbers));
}

void SessionReports::Keep(VtDataManager& store, const std::string& json) {
  std::vector<int> numbers = Kept(store);
  const int newest = numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end());
  // One past the highest number, not the count: with 3 and 5 kept the next is 6, where counting
  // would give 3 and overwrite a report.
  const int number = newest < 1 ? 1 : newest + 1;
  store.SetString(REPORT + std::to_string(number), json);
  numbers.push_back(number);
  if (numbers.size() > static_cast<size_t>(MAXIMUM_KEPT)) {
    const size_t dropped = numbers.size() - MAXIMUM_KEPT;
    for (size_t i = 0; i < dropped; ++i) store.DeleteKey(REPORT + std::to_string(numbers[i]));
    numbers.erase(numbers.begin(), numbers.begin() + static_cast<long>(dropped));
    engine::Log::Warning("analytics", "dropped the " + std::to_string(dropped) +
                                          " oldest session report(s) not yet accepted by the server");
  }
  WriteIndex(store, numbers);
}

void SessionReports::SendKept(VtDataManager& store, RequestManager& requests, const std::string& url) {
  engine::Ref<VtDataManager> target(&store);
  for (const int number : Kept(store)) {
    if (IsSending(number)) continue;
    const std::string json = Report(store, number);
    if (json.empty()) continue;
    // Marked before SendPost, which may run the completion at once; marking afterwards would leave
    // the number set for good and block later sends.
    _sending->insert(number);
    requests.SendPost(url, json, [sending = _sending, target, number](const std::optional<std::string>& text) {
      sending->erase(number);
      if (!text || !target) return;  // kept for the next session end
      // Read again, since reports may have been added or removed while this one was on its way.
      std::vector<int> numbers = Kept(*target);
      numbers.erase(std::remove(numbers.begin(), numbers.end(), number), numbers.end());
      target->DeleteKey(REPORT + std::to_string(number));
      WriteIndex(*target, numbers);
      target->ForceSave();
    });
  }
}

}  // namespace Vantor::Quillon
