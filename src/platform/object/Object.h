#pragma once
// A named node of the object tree: ordered children, an active flag, a RectTransform for the layout
// and owned components. Root objects belong to a scene, or to the persistent set when marked to
// survive scene changes. Destroy is deferred to the end of the frame, so a pointer taken during a
// frame stays valid until that frame ends.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/RectTransform.h"

namespace fb {

class Scene;
class World;

class Object {
public:
    // Creates an object under _parent, or as a root of the active scene when _parent is null.
    static Object* Create(const std::string& _name, Object* _parent = nullptr);
    // Deferred to the end of the frame; children go with it.
    static void Destroy(Object* _object);
    static void Destroy(Component* _component);
    // The root of _object's tree survives scene changes from now on.
    static void DontDestroyOnLoad(Object* _object);
    // A path from a scene root, "Canvas/MenuContainer/MainMenu"; the first match in scene order
    // (persistent objects last). Only active objects unless _includeInactive.
    static Object* FindGlobal(std::string_view _path, bool _includeInactive = true);

    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    RectTransform rect;

    bool activeSelf() const { return active; }
    // Kept up to date by SetActive and SetParent (the frame loop asks it of every object every frame).
    bool activeInHierarchy() const { return activeTree; }
    void SetActive(bool _active);
    bool IsDestroyed() const { return destroyed; }
    bool IsPersistent() const;

    Object* parent() const { return parentObj; }
    Object* root();
    const std::vector<std::unique_ptr<Object>>& children() const { return kids; }
    int childCount() const { return static_cast<int>(kids.size()); }
    Object* GetChild(int _index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int _index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Moves this object under _parent (null: to the roots of its scene). Layout values are kept.
    void SetParent(Object* _parent);
    // Child path relative to this object: "ScreensContainer/Screen_1". Inactive children count.
    Object* Find(std::string_view _path) const;
    std::string Path() const;  // from the root, with "/"

    template <typename T, typename... A>
    T* AddComponent(A&&... _args) {
        auto c = std::make_unique<T>(std::forward<A>(_args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> _component) {
        Component* raw = _component.get();
        Attach(std::move(_component));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : comps)
            if (!c->destroyed)
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool _includeInactive = false) const {
        if (!_includeInactive && !activeInHierarchy())
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (auto& k : kids)
            if (auto* t = k->GetComponentInChildren<T>(_includeInactive))
                return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& _out, bool _includeInactive = false) const {
        if (!_includeInactive && !activeInHierarchy())
            return;
        for (auto& c : comps)
            if (!c->destroyed)
                if (auto* t = dynamic_cast<T*>(c.get()))
                    _out.push_back(t);
        for (auto& k : kids) k->GetComponentsInChildren<T>(_out, _includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parentObj)
            if (auto* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return comps; }

    // Layout in canvas space (the root's rectangle is set by its canvas; default 1920 x 1080).
    Rect ParentRect() const;  // parent's rectangle in the parent's local space
    Rect LocalRect() const { return rect.LocalRect(ParentRect()); }
    Vec2 LocalPosition() const { return rect.LocalPosition(ParentRect()); }
    void SetLocalPosition(Vec2 _p) { rect.SetLocalPosition(ParentRect(), _p); }
    Vec2 Size() const { return rect.Size(ParentRect()); }
    WorldTransform GetWorldTransform() const;  // maps this object's local space to canvas space
    Rect WorldRect() const { return GetWorldTransform().Apply(LocalRect()); }
    // Roots without a canvas use this rectangle as their parent (set by Canvas for its root).
    void SetRootRect(const Rect& _r);

    // Something this object shows, or where it is laid out, changed: its RectTransform, the widgets
    // on it and every change of the tree call this. The drawing of its tree is made afresh on the
    // next frame; a tree that nobody marked is drawn from what was collected for it before.
    void MarkChanged();
    // The stamp of the last change marked anywhere in the tree of this root (0: none yet). Stamps
    // only grow, across every tree of the world.
    unsigned long changeStamp() const { return stamp; }

    World& world() const { return *ownerWorld; }
    Scene* scene() const { return ownerScene; }

    // A handle that expires when the object is freed, for holders of a pointer across frames
    // (hovered and pressed widgets, references between widgets).
    std::weak_ptr<Object*> WeakHandle() const {
        if (!handleAnchor)
            handleAnchor = std::make_shared<Object*>(const_cast<Object*>(this));
        return handleAnchor;
    }

private:
    friend class World;
    friend class Scene;
    Object(World& _world, std::string _name);
    void Attach(std::unique_ptr<Component> _c);
    void PropagateActivation(bool _becameActive);
    bool ParentActiveTree() const { return !parentObj || parentObj->activeTree; }
    void MarkDestroyed();
    void SetSceneOfTree(Scene* _scene);
    // The tree's shape, an activation or a component's enabled state changed.
    void StructureChanged();

    World* ownerWorld;
    Scene* ownerScene = nullptr;
    Object* parentObj = nullptr;
    std::vector<std::unique_ptr<Object>> kids;
    std::vector<std::unique_ptr<Component>> comps;
    bool active = true;
    bool activeTree = true;  // active here and in every ancestor
    bool destroyed = false;
    Rect rootRect{0, 0, 1920, 1080};
    unsigned long stamp = 0;                        // on roots: see changeStamp()
    mutable std::shared_ptr<Object*> handleAnchor;  // made on the first WeakHandle()
};

}  // namespace fb
