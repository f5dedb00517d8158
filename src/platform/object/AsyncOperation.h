#pragma once
// Work that completes on a later frame (scene loads, resource requests, downloads). Routines
// co_await it; others poll isDone once per frame or set `completed`.
#include <functional>
#include <optional>

namespace fb {

struct AsyncOperation {
    virtual ~AsyncOperation() = default;
    bool isDone = false;
    float progress = 0;
    std::function<void()> completed;  // called once, on the main thread, when it becomes done

    void Complete() {
        if (isDone)
            return;
        isDone = true;
        progress = 1;
        if (completed)
            completed();
    }
};

template <typename T>
struct AsyncRequest : AsyncOperation {
    std::optional<T> result;  // empty when the request failed
};

}  // namespace fb
