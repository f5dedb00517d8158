#include "platform/net/HttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/device/Log.h"

namespace fb {

namespace {

// libcurl is not linked: with its TLS, Kerberos, LDAP and SSH libraries it is some thirty
// libraries, which the loader would map and relocate before main for a client that the first
// screen does not use. It is opened by the first client (or by Preload, on a thread of its own).
// The members drop the "curl_" of their names: curl.h checks the arguments of two of them with
// macros of those names.
// clang-format off
#define FB_CURL_FUNCTIONS(X) \
    X(global_init) \
    X(multi_init) \
    X(multi_cleanup) \
    X(multi_add_handle) \
    X(multi_remove_handle) \
    X(multi_perform) \
    X(multi_info_read) \
    X(easy_init) \
    X(easy_cleanup) \
    X(easy_setopt) \
    X(easy_getinfo) \
    X(easy_strerror)
// clang-format on

struct CurlApi {
#define FB_DECLARE(_fn) decltype(&::curl_##_fn) _fn = nullptr;
    FB_CURL_FUNCTIONS(FB_DECLARE)
#undef FB_DECLARE
    std::string error;  // why it could not be loaded; empty when it was
};

CurlApi LoadCurl() {
    CurlApi c;
    // The name of every libcurl of the last twenty years (its version 7 and 8).
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = dlerror();
        c.error = e ? e : "libcurl.so.4 cannot be opened";
        return c;
    }
#define FB_RESOLVE(_fn)                                                             \
    c._fn = reinterpret_cast<decltype(&::curl_##_fn)>(dlsym(handle, "curl_" #_fn)); \
    if (!c._fn && c.error.empty())                                                  \
        c.error = "curl_" #_fn " is missing from libcurl";
    FB_CURL_FUNCTIONS(FB_RESOLVE)
#undef FB_RESOLVE
    return c;
}

// Opened once, by whichever thread asks first, and kept for the rest of the run.
const CurlApi& Curl() {
    static const CurlApi api = LoadCurl();
    return api;
}

void GlobalInitOnce() {
    // libcurl's global set-up is not thread-safe and must run once before any handle exists.
    static std::once_flag once;
    std::call_once(once, [] { Curl().global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    size_t maxBody = 0;
    bool tooLarge = false;
    bool cancelled = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t OnBody(char* _data, size_t _size, size_t _count, void* _user) {
    auto* t = static_cast<Transfer*>(_user);
    size_t n = _size * _count;
    if (t->cancelled)
        return 0;
    if (t->request->body.size() + n > t->maxBody) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t->request->body.insert(t->request->body.end(), _data, _data + n);
    t->request->bytesReceived = t->request->body.size();
    return n;
}

int OnProgress(void* _user, curl_off_t _dltotal, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(_user);
    if (_dltotal > 0)
        t->request->bytesExpected = static_cast<size_t>(_dltotal);
    if (t->request->bytesExpected > t->maxBody)
        t->tooLarge = true;
    return (t->cancelled || t->tooLarge) ? 1 : 0;
}

}  // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
};

HttpClient::HttpClient(HttpOptions _options) : impl(std::make_unique<Impl>()), opts(std::move(_options)) {
    if (!Curl().error.empty()) {
        Log::Error("HTTP: the HTTP library cannot be opened: {}", Curl().error);
        return;
    }
    GlobalInitOnce();
    impl->multi = Curl().multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [easy, t] : impl->transfers) {
        Curl().multi_remove_handle(impl->multi, easy);
        Curl().easy_cleanup(easy);
    }
    if (impl->multi)
        Curl().multi_cleanup(impl->multi);
}

void HttpClient::Preload() {
    Curl();
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& _url) {
    auto req = std::make_shared<HttpRequest>();
    req->url = _url;
    auto t = std::make_unique<Transfer>();
    t->request = req;
    t->maxBody = opts.maxBodyBytes;
    CURL* e = impl->multi ? Curl().easy_init() : nullptr;
    if (!e) {
        req->networkError = true;
        req->error = "the HTTP client could not start a request";
        req->Complete();
        return req;
    }
    t->easy = e;
    const char* protocols = opts.allowPlainHttp ? "https,http" : "https";
    Curl().easy_setopt(e, CURLOPT_URL, _url.c_str());
    Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
    Curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    Curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    Curl().easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    Curl().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!opts.caFile.empty())
        Curl().easy_setopt(e, CURLOPT_CAINFO, opts.caFile.c_str());
    Curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT, opts.connectTimeoutSeconds);
    Curl().easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, opts.lowSpeedBytesPerSecond);
    Curl().easy_setopt(e, CURLOPT_LOW_SPEED_TIME, opts.lowSpeedSeconds);
    Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    Curl().easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    Curl().easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
    Curl().easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    Curl().easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    Curl().easy_setopt(e, CURLOPT_USERAGENT, "fatebook/" FATEBOOK_VERSION);
    Curl().multi_add_handle(impl->multi, e);
    impl->transfers.emplace(e, std::move(t));
    return req;
}

void HttpClient::Cancel(const std::shared_ptr<HttpRequest>& _request) {
    for (auto& [easy, t] : impl->transfers)
        if (t->request == _request)
            t->cancelled = true;
}

void HttpClient::Poll() {
    if (impl->transfers.empty())
        return;
    int running = 0;
    Curl().multi_perform(impl->multi, &running);
    int left = 0;
    while (CURLMsg* msg = Curl().multi_info_read(impl->multi, &left)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        CURL* e = msg->easy_handle;
        auto it = impl->transfers.find(e);
        if (it == impl->transfers.end())
            continue;
        std::unique_ptr<Transfer> t = std::move(it->second);
        impl->transfers.erase(it);
        HttpRequest& r = *t->request;
        CURLcode code = msg->data.result;
        Curl().easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status);
        if (t->cancelled) {
            r.networkError = true;
            r.error = "cancelled";
        } else if (t->tooLarge) {
            r.networkError = true;
            r.error = "the answer is larger than " + std::to_string(t->maxBody) + " bytes";
        } else if (code != CURLE_OK) {
            r.networkError = true;
            r.error = t->errorBuffer[0] ? t->errorBuffer : Curl().easy_strerror(code);
        } else if (r.status >= 400) {
            r.httpError = true;
            r.error = "HTTP " + std::to_string(r.status);
        } else if (r.bytesExpected && r.body.size() != r.bytesExpected) {
            // A connection closed early can look like a complete answer to a lenient peer.
            r.networkError = true;
            r.error = "the answer was cut: " + std::to_string(r.body.size()) + " of " +
                      std::to_string(r.bytesExpected) + " bytes";
        }
        if (r.networkError || r.httpError)
            r.body.clear();
        Curl().multi_remove_handle(impl->multi, e);
        Curl().easy_cleanup(e);
        r.Complete();
    }
}

size_t HttpClient::ActiveCount() const {
    return impl->transfers.size();
}

}  // namespace fb
