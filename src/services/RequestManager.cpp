/*
 * Builds the server addresses for the kit and passes its GET and POST requests to the engine's web
 * system. Awake reads the device facts that GetUrl later puts in the query, together with the
 * current player sample and advertising id. SendPost and SendGet wrap the caller's completion with
 * Deliver, which logs a failure and hands on the text; with no web system they answer at once with
 * nullopt.
 */
#include "src/services/RequestManager.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/services/KeyValueStoreSystem.h"
#include "engine/services/Url.h"
#include "engine/services/WebRequests.h"
#include "src/core/ABTestingManager.h"
#include "src/core/VtDataManager.h"

namespace Vantor::Quillon {

namespace {
// Given on the command line; it wins over the configuration and the development switch.
std::optional<std::string>& UrlOverride() {
  // A local static is created on first use, so the address can be set before any manager exists.
  static std::optional<std::string> url;
  return url;
}
}  // namespace

void RequestManager::OverrideBaseUrl(std::optional<std::string> url) { UrlOverride() = std::move(url); }

void RequestManager::Awake() {
  KitManager::Awake();
  // Read once at creation: the analytics record is built from these before the first frame.
  const auto* store = engine::Engine::Current().GetSystem<engine::KeyValueStoreSystem>();
  _device = engine::DeviceInfo::Read(store ? store->dataDirectory() : "");
}

void RequestManager::Start() {
  // An empty id is not passed on, so it cannot replace one the data manager already has; GetUrl
  // takes the id from there, not from _device.
  if (!_device.advertisingId.empty() && vtManager()->dataManager) {
    vtManager()->dataManager->SetAdvertisingId(_device.advertisingId);
  }
}

std::string RequestManager::BaseUrl() const {
  // An override holding "" still wins and means no server, unlike nullopt, which falls through to
  // the configuration.
  if (UrlOverride()) return *UrlOverride();
  const VtConfig& config = vtManager()->vtConfig;
  return config.requestDevMode ? URL_DEV : config.analyticsUrl;
}

std::string RequestManager::GetUrlEmpty(const std::string& path) const {
  const std::string base = BaseUrl();
  // Nothing is put between base and version, so the base has to end as URL_DEV does: "/v" becomes
  // "/v6/" and then the path.
  return base.empty() ? "" : base + std::to_string(VERSION) + "/" + path;
}

std::string RequestManager::GetUrl(const std::string& path) const {
  VtManager* root = vtManager();
  const std::string sample = root->abTestingManager ? root->abTestingManager->GetPlayerSample() : "";
  const std::string advertisingId = root->dataManager ? root->dataManager->GetAdvertisingId() : "";
  using engine::Url::PercentEncode;
  return GetUrlEmpty(path) + "?" + "&game_key=" + PercentEncode(root->vtConfig.gameVtId) +
         "&game_version=" + PercentEncode(_device.applicationVersion) + "&game_ab_testing=" + PercentEncode(sample) +
         "&device_platform=2" + "&device_key=" + PercentEncode(_device.deviceKey) +
         "&device_advertising_id=" + PercentEncode(advertisingId);
}

engine::WebRequests* RequestManager::Web() const { return engine::Engine::Current().GetSystem<engine::WebRequests>(); }

namespace {
engine::WebRequests::Completion Deliver(RequestManager* manager, RequestManager::Completion onComplete) {
  if (!onComplete) return {};
  // The manager may be gone when the answer comes. The Ref guards only the log line; the
  // completion runs either way.
  engine::Ref<RequestManager> self(manager);
  return [self, onComplete = std::move(onComplete)](const engine::WebResponse& response) {
    if (!response.text && self) self->DebugLog("[WebRequest][ERROR] " + response.error);
    onComplete(response.text);
  };
}
}  // namespace

void RequestManager::SendPost(const std::string& url, const std::string& json, Completion onComplete) {
  DebugLog("[POST] " + engine::Url::WithoutQuery(url) + " = " + json);
  engine::WebRequests* web = Web();
  if (!web) {
    DebugLog("[WebRequest][ERROR] no web requests in this run");
    // Runs before SendPost returns, so a caller must have its own state ready beforehand, as
    // SessionReports::SendKept does.
    if (onComplete) onComplete(std::nullopt);
    return;
  }
  web->PostJson(url, json, Deliver(this, std::move(onComplete)));
}

void RequestManager::SendGet(const std::string& url, Completion onComplete) {
  DebugLog("[GET] " + engine::Url::WithoutQuery(url));
  engine::WebRequests* web = Web();
  if (!web) {
    DebugLog("[WebRequest][ERROR] no web requests in this run");
    if (onComplete) onComplete(std::nullopt);
    return;
  }
  web->Get(url, Deliver(this, std::move(onComplete)));
}

void RequestManager::FinishPending() {
  if (engine::WebRequests* web = Web()) web->FinishWithin(QUIT_WAIT_SECONDS);
}

void RequestManager::DebugLog(const std::string& message) const {
  VtManager* root = vtManager();
  if (root && (root->vtConfig.activeLogs & VtConfig::LOG_REQUESTS)) {
    engine::Log::Info("request", "[Quillon - Request]" + message);
  }
}

}  // namespace Vantor::Quillon
