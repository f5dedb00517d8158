#pragma once
// Pointers to objects and components kept across frames. An object is freed at the end of the frame
// in which it was destroyed; a reference to it then reads as null instead of dangling. A destroyed
// object (or component) already reads as null during the rest of that frame.
#include <memory>

#include "platform/object/Object.h"

namespace fb {

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(Object* _o) { Set(_o); }  // NOLINT: implicit on purpose, a reference is set from a pointer
    void Set(Object* _o) {
        if (_o)
            handle = _o->WeakHandle();
        else
            handle.reset();
    }
    Object* get() const {
        auto p = handle.lock();
        if (!p || (*p)->IsDestroyed())
            return nullptr;
        return *p;
    }
    Object* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Object* _o) const { return get() == _o; }
    void Reset() { handle.reset(); }

private:
    std::weak_ptr<Object*> handle;
};

template <typename T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* _c) { Set(_c); }  // NOLINT: implicit on purpose
    void Set(T* _c) {
        comp = _c;
        obj.Set(_c ? static_cast<Component*>(_c)->gameObject() : nullptr);
    }
    T* get() const {
        Object* o = obj.get();
        if (!o || !comp)
            return nullptr;
        // The component may have been destroyed on its own while its object lives on.
        for (auto& c : o->components())
            if (c.get() == static_cast<const Component*>(comp))
                return c->IsDestroyed() ? nullptr : comp;
        return nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void Reset() { Set(nullptr); }

private:
    T* comp = nullptr;
    ObjectRef obj;
};

}  // namespace fb
