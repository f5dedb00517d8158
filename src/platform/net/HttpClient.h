#pragma once
// HTTPS GET requests that never block the frame loop: `Poll()` is called once per frame and moves
// every transfer on as far as the socket allows. Certificates are always verified (an extra CA file
// may be named for a private server); only https is spoken, also across redirects; every request has
// a connect time-out, a low-speed time-out and a cap on the body size, so that no wait lasts for ever
// and no answer can fill the memory.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/AsyncOperation.h"

namespace fb {

struct HttpOptions {
    std::string caFile;  // extra trust anchors (PEM); empty: the system's only
    long connectTimeoutSeconds = 10;
    long lowSpeedBytesPerSecond = 64;  // slower than this ...
    long lowSpeedSeconds = 15;         // ... for this long ends the request
    size_t maxBodyBytes = 512u << 20;
    bool allowPlainHttp = false;  // tests of the refusal only
};

// One request. `isDone` turns true on a later frame; then exactly one of: `networkError` (no answer:
// refused, timed out, cut, certificate refused, body too large), `httpError` (an answer with a status
// of 400 or more), or success with `body`. `error` says which, in words fit for a log line.
struct HttpRequest : AsyncOperation {
    std::string url;
    bool networkError = false;
    bool httpError = false;
    long status = 0;
    std::vector<uint8_t> body;
    std::string error;
    size_t bytesReceived = 0;
    // Expected size when the server says it (Content-Length), else 0: for progress bars.
    size_t bytesExpected = 0;
};

class HttpClient {
public:
    explicit HttpClient(HttpOptions _options = {});
    // Opens the HTTP library now, from any thread (a client made meanwhile waits for it): the app
    // does it while the first screens are drawn.
    static void Preload();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpRequest> Get(const std::string& _url);
    // Ends a request early: it completes as a network error ("cancelled") at the next Poll.
    void Cancel(const std::shared_ptr<HttpRequest>& _request);
    void Poll();
    size_t ActiveCount() const;
    const HttpOptions& options() const { return opts; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    HttpOptions opts;
};

}  // namespace fb
