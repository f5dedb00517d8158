#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/device/Log.h"

namespace fb {

namespace {

void GlobalInitOnce() {
    // libcurl's global set-up is not thread-safe and must run once before any handle exists.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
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
    GlobalInitOnce();
    impl->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [easy, t] : impl->transfers) {
        curl_multi_remove_handle(impl->multi, easy);
        curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(impl->multi);
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& _url) {
    auto req = std::make_shared<HttpRequest>();
    req->url = _url;
    auto t = std::make_unique<Transfer>();
    t->request = req;
    t->maxBody = opts.maxBodyBytes;
    CURL* e = curl_easy_init();
    if (!e) {
        req->networkError = true;
        req->error = "the HTTP client could not start a request";
        req->Complete();
        return req;
    }
    t->easy = e;
    const char* protocols = opts.allowPlainHttp ? "https,http" : "https";
    curl_easy_setopt(e, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!opts.caFile.empty())
        curl_easy_setopt(e, CURLOPT_CAINFO, opts.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, opts.connectTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, opts.lowSpeedBytesPerSecond);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, opts.lowSpeedSeconds);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "fatebook/" FATEBOOK_VERSION);
    curl_multi_add_handle(impl->multi, e);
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
    curl_multi_perform(impl->multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl->multi, &left)) {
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
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status);
        if (t->cancelled) {
            r.networkError = true;
            r.error = "cancelled";
        } else if (t->tooLarge) {
            r.networkError = true;
            r.error = "the answer is larger than " + std::to_string(t->maxBody) + " bytes";
        } else if (code != CURLE_OK) {
            r.networkError = true;
            r.error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code);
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
        curl_multi_remove_handle(impl->multi, e);
        curl_easy_cleanup(e);
        r.Complete();
    }
}

size_t HttpClient::ActiveCount() const {
    return impl->transfers.size();
}

}  // namespace fb
