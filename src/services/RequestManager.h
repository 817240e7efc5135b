#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/services/DeviceInfo.h"
#include "src/core/KitManager.h"

namespace engine {
class WebRequests;
}

namespace Vantor::Quillon {

// The kit's web requests to the maker's games server, and the device facts they carry. The
// server's base address is configuration (VtConfig.analyticsUrl, or --analytics-url); with
// none, nothing is sent.
class RequestManager : public KitManager<RequestManager, &VtManager::requestManager> {
 public:
  static constexpr int EXECUTION_ORDER = -15;
  static constexpr const char* URL_DEV = "http://127.0.0.1:3000/v";
  static constexpr int VERSION = 6;
  // Quit gives requests still on their way this long, then leaves them.
  static constexpr double QUIT_WAIT_SECONDS = 1.0;
  // The answer's text on a 2xx; empty on any failure.
  using Completion = std::function<void(const std::optional<std::string>& text)>;

  // The command line's address, over the configuration and the development switch.
  static void OverrideBaseUrl(std::optional<std::string> url);
  // The base address in use: development server, configured address or none ("").
  std::string BaseUrl() const;
  bool HasServer() const { return !BaseUrl().empty(); }
  // base + VERSION + "/" + path; "" when there is no server.
  std::string GetUrlEmpty(const std::string& path) const;
  // GetUrlEmpty(path) with the game's and the device's identifiers as a query, each value
  // percent-encoded.
  std::string GetUrl(const std::string& path) const;
  void SendPost(const std::string& url, const std::string& json, Completion onComplete = {});
  void SendGet(const std::string& url, Completion onComplete = {});
  // Delivers what arrives within QUIT_WAIT_SECONDS of real time; the rest is dropped.
  void FinishPending();

  const std::string& GetDeviceKey() const { return _device.deviceKey; }
  const engine::DeviceInfo& device() const { return _device; }
  // Logged only when the configuration's active log categories include requests.
  void DebugLog(const std::string& message) const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::WebRequests* Web() const;
  engine::DeviceInfo _device;
};

}  // namespace Vantor::Quillon
