#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace damworks_test {

// An HTTP server on 127.0.0.1 for web tests, on a thread of its own. It takes connections one
// after the other, reads each request whole and answers it as told; it stops when destroyed or,
// so that a broken test cannot hang, after a minute on its own.
class LoopbackServer {
 public:
  enum class Answer {
    Ok,           // 200 with the body "received"
    Created,      // 201: still a success
    ServerError,  // 503
    NotFound,     // 404
    Redirect,     // 302 to a file: address
    Garbage,      // bytes that are not HTTP
    Large,        // 200 with a body of two mebibytes
    Silent,       // reads the request and never answers
  };

  explicit LoopbackServer(Answer answer = Answer::Ok) : _answer(answer) {
    _listen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    listen(_listen, 16);
    _thread = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    _stop = true;
    _thread.join();
    close(_listen);
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return _port; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
  // How later connections are answered.
  void SetAnswer(Answer answer) { _answer = answer; }

  // Every request read so far, whole (request line, headers, body), in arrival order.
  std::vector<std::string> Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
  }
  size_t RequestCount() const {
    std::lock_guard lock(_mutex);
    return _requests.size();
  }
  static std::string Body(const std::string& request) {
    const auto end = request.find("\r\n\r\n");
    return end == std::string::npos ? "" : request.substr(end + 4);
  }

  // A port on 127.0.0.1 where nothing listens.
  static int ClosedPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
  }

 private:
  static constexpr auto LIFETIME = std::chrono::seconds(60);

  void Serve() {
    const auto end = std::chrono::steady_clock::now() + LIFETIME;
    std::vector<int> held;  // silent connections stay open until the server stops
    while (!_stop && std::chrono::steady_clock::now() < end) {
      pollfd p{_listen, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      const int client = accept(_listen, nullptr, nullptr);
      if (client < 0) continue;
      const std::string request = ReadRequest(client);
      {
        std::lock_guard lock(_mutex);
        _requests.push_back(request);
      }
      const Answer answer = _answer;
      if (answer == Answer::Silent) {
        held.push_back(client);
        continue;
      }
      const std::string reply = Reply(answer);
      send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      close(client);
    }
    for (const int client : held) close(client);
  }

  static std::string ReadRequest(int client) {
    std::string request;
    char buffer[4096];
    while (true) {
      const auto headerEnd = request.find("\r\n\r\n");
      if (headerEnd != std::string::npos) {
        const auto at = request.find("Content-Length: ");
        const size_t length = at == std::string::npos ? 0 : std::stoul(request.substr(at + 16));
        if (request.size() >= headerEnd + 4 + length) return request;
      }
      pollfd p{client, POLLIN, 0};
      if (poll(&p, 1, 2000) <= 0) return request;
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return request;
      request.append(buffer, static_cast<size_t>(n));
    }
  }

  static std::string Reply(Answer answer) {
    auto http = [](const std::string& status, const std::string& body, const std::string& extra = "") {
      return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra +
             "Connection: close\r\n\r\n" + body;
    };
    switch (answer) {
      case Answer::Ok: return http("200 OK", "received");
      case Answer::Created: return http("201 Created", "{\"stored\":true}");
      case Answer::ServerError: return http("503 Service Unavailable", "busy");
      case Answer::NotFound: return http("404 Not Found", "no such page");
      case Answer::Redirect: return http("302 Found", "", "Location: file:///etc/hostname\r\n");
      case Answer::Garbage: return "\x01\x02 this is not HTTP \xff\r\n\r\n";
      case Answer::Large: return http("200 OK", std::string(2 << 20, 'x'));
      case Answer::Silent: break;
    }
    return "";
  }

  int _listen;
  int _port;
  std::thread _thread;
  std::atomic<bool> _stop{false};
  std::atomic<Answer> _answer;
  mutable std::mutex _mutex;
  std::vector<std::string> _requests;
};

}  // namespace damworks_test
