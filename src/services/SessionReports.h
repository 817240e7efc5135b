#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Vantor::Quillon {

class RequestManager;
class VtDataManager;

// Session reports the server has not yet accepted. Each is kept in the kit's store under a key of
// its own until the server answers 2xx, so that reports made offline, or lost to a slow or failing
// server, arrive later: sent oldest first, never one already on its way, and the newest
// MAXIMUM_KEPT only.
class SessionReports {
 public:
  static constexpr int MAXIMUM_KEPT = 50;
  static constexpr const char* INDEX = "ANALYTICS_REPORTS";   // the kept reports' numbers, oldest first
  static constexpr const char* REPORT = "ANALYTICS_REPORT_";  // followed by a report's number

  // Keeps json as the newest report (dropping the oldest beyond the bound, logged).
  static void Keep(VtDataManager& store, const std::string& json);
  // The kept reports' numbers, oldest first.
  static std::vector<int> Kept(const VtDataManager& store);
  static std::string Report(const VtDataManager& store, int number);

  // Sends every kept report that is not on its way to url. Each leaves the store when the server
  // has accepted it (written to disk at once, so that a kill cannot send it again).
  void SendKept(VtDataManager& store, RequestManager& requests, const std::string& url);
  bool IsSending(int number) const { return _sending->count(number) > 0; }

 private:
  static void WriteIndex(VtDataManager& store, const std::vector<int>& numbers);
  // Shared with the completions, which may outlive this.
  std::shared_ptr<std::set<int>> _sending = std::make_shared<std::set<int>>();
};

}  // namespace Vantor::Quillon
