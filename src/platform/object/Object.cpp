/*
 * Maintains the object tree: ownership, sibling order, activation, path lookup and deferred
 * destruction. A parent owns its children and components through unique_ptr, while roots are owned
 * by their scene, so moving an object means moving that pointer between lists. Changes of shape or
 * activation go through StructureChanged, which notifies the world and stamps the root. activeTree
 * caches the combined active state; SetActive and SetParent compare it before and after a change
 * and run callbacks only when it differs.
 */
#include "platform/object/Object.h"

#include <algorithm>

#include "platform/object/World.h"

namespace fb {

Object::Object(World& _world, std::string _name) : name(std::move(_name)), ownerWorld(&_world) {
    rect.owner = this;
}

Object::~Object() {
    // Children first, then our components: a component may look at its children in its destructor.
    kids.clear();
    comps.clear();
}

Object* Object::Create(const std::string& _name, Object* _parent) {
    World& w = _parent ? _parent->world() : World::Current();
    Object* o = w.NewObject(_name);
    if (_parent)
        o->SetParent(_parent);
    return o;
}

void Object::Destroy(Object* _object) {
    if (!_object || _object->destroyed)
        return;
    _object->StructureChanged();
    // Flags the whole subtree now, which makes a second Destroy on any part of it return early.
    // Only the top is queued, because it owns the rest.
    _object->MarkDestroyed();
    _object->world().QueueDestroy(_object);
}

void Object::Destroy(Component* _component) {
    if (!_component || _component->destroyed)
        return;
    _component->object().StructureChanged();
    _component->destroyed = true;
    _component->object().world().QueueDestroy(_component);
}

void Object::MarkDestroyed() {
    destroyed = true;
    for (auto& c : comps) c->destroyed = true;
    for (auto& k : kids) k->MarkDestroyed();
}

void Object::DontDestroyOnLoad(Object* _object) {
    if (!_object)
        return;
    Object* r = _object->root();
    World& w = r->world();
    if (r->ownerScene == &w.PersistentScene())
        return;
    auto owned = w.DetachRoot(r);
    if (owned)
        w.AddRoot(std::move(owned), &w.PersistentScene());
}

bool Object::IsPersistent() const {
    return ownerScene == &ownerWorld->PersistentScene();
}

Object* Object::FindGlobal(std::string_view _path, bool _includeInactive) {
    if (!World::HasCurrent())
        return nullptr;
    while (!_path.empty() && _path.front() == '/') _path.remove_prefix(1);
    // For "Canvas/Menu/Item", first is "Canvas" and rest is "Menu/Item". If one root of that name
    // lacks the rest, the next root is tried.
    auto slash = _path.find('/');
    std::string_view first = _path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : _path.substr(slash + 1);
    for (Object* r : World::Current().AllRoots()) {
        if (r->destroyed || r->name != first)
            continue;
        if (!_includeInactive && !r->activeInHierarchy())
            continue;
        Object* found = rest.empty() ? r : r->Find(rest);
        if (found && (_includeInactive || found->activeInHierarchy()))
            return found;
    }
    return nullptr;
}

void Object::SetActive(bool _active) {
    if (active == _active)
        return;
    StructureChanged();
    // Switching on under an inactive parent changes only the own flag: before and after are both
    // false, so no callback runs until the parent is activated.
    bool before = activeTree;
    active = _active;
    bool after = active && ParentActiveTree();
    if (before != after)
        PropagateActivation(after);
}

void Object::PropagateActivation(bool _becameActive) {
    // Only subtrees whose own flag is on follow their parent, so this reaches exactly the objects
    // whose state changes.
    activeTree = _becameActive;
    // Indices rather than iterators, because callbacks may add components and make the vector
    // reallocate. One added during activation has already been started by Attach, since activeTree
    // is set; its flags stop a second Awake or OnEnable.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->destroyed)
            continue;
        if (_becameActive) {
            if (!c->awoken) {
                c->awoken = true;
                c->Awake();
            }
            // Awake may have switched off the component or the object, so both are asked again.
            if (c->isEnabled && !c->enabledCalled && activeInHierarchy()) {
                c->enabledCalled = true;
                c->OnEnable();
            }
        } else {
            if (c->enabledCalled) {
                c->enabledCalled = false;
                c->OnDisable();
            }
            ownerWorld->routines().StopAll(c);
        }
    }
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i]->active)
            kids[i]->PropagateActivation(_becameActive);  // inactive subtrees keep their state
}

Object* Object::root() {
    Object* o = this;
    while (o->parentObj) o = o->parentObj;
    return o;
}

Object* Object::GetChild(int _index) const {
    if (_index < 0 || _index >= static_cast<int>(kids.size()))
        return nullptr;
    return kids[static_cast<size_t>(_index)].get();
}

int Object::GetSiblingIndex() const {
    const auto& list = parentObj ? parentObj->kids : ownerScene->roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

void Object::SetSiblingIndex(int _index) {
    auto& list = parentObj ? parentObj->kids : ownerScene->roots;
    int cur = GetSiblingIndex();
    if (cur < 0)
        return;
    // _index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C. The
    // clamp lets SetAsLastSibling pass a huge number.
    auto owned = std::move(list[static_cast<size_t>(cur)]);
    list.erase(list.begin() + cur);
    int n = static_cast<int>(list.size());
    _index = std::clamp(_index, 0, n);
    list.insert(list.begin() + _index, std::move(owned));
    StructureChanged();
}

void Object::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Object::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Object::SetParent(Object* _parent) {
    if (_parent == parentObj || _parent == this)
        return;
    for (Object* p = _parent; p; p = p->parentObj)
        if (p == this)
            return;      // would make a cycle
    // Has to precede the unlinking: MarkChanged climbs parentObj to find the root to stamp.
    StructureChanged();  // the tree it leaves
    bool before = activeTree;
    std::unique_ptr<Object> owned;
    if (parentObj) {
        auto& list = parentObj->kids;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& k) { return k.get() == this; });
        // Ownership is taken out before the erase, which would otherwise free this object.
        owned = std::move(*it);
        list.erase(it);
    } else {
        owned = ownerWorld->DetachRoot(this);
    }
    if (_parent) {
        parentObj = _parent;
        _parent->kids.push_back(std::move(owned));
        SetSceneOfTree(_parent->ownerScene);
    } else {
        parentObj = nullptr;
        Scene* s = ownerScene ? ownerScene : &ownerWorld->ActiveScene();
        ownerWorld->AddRoot(std::move(owned), s);
    }
    MarkChanged();  // the tree it joins
    // Moving an active object from an inactive parent to an active one gives false, then true, and
    // wakes it; a move between two active parents runs no callbacks.
    bool after = active && ParentActiveTree();
    if (before != after)
        PropagateActivation(after);
}

void Object::SetSceneOfTree(Scene* _scene) {
    ownerScene = _scene;
    for (auto& k : kids) k->SetSceneOfTree(_scene);
}

Object* Object::Find(std::string_view _path) const {
    const Object* cur = this;
    // Empty parts are skipped, so "A//B" equals "A/B" and an empty path returns this object. The
    // first live child of a name is followed, without trying later ones of the same name.
    while (!_path.empty()) {
        auto slash = _path.find('/');
        std::string_view part = _path.substr(0, slash);
        _path = slash == std::string_view::npos ? std::string_view{} : _path.substr(slash + 1);
        if (part.empty())
            continue;
        const Object* next = nullptr;
        for (auto& k : cur->kids) {
            if (!k->destroyed && k->name == part) {
                next = k.get();
                break;
            }
        }
        if (!next)
            return nullptr;
        cur = next;
    }
    return const_cast<Object*>(cur);
}

std::string Object::Path() const {
    std::string p = name;
    for (const Object* o = parentObj; o; o = o->parentObj) p = o->name + "/" + p;
    return p;
}

void Object::Attach(std::unique_ptr<Component> _c) {
    Component* c = _c.get();
    c->owner = this;
    comps.push_back(std::move(_c));
    StructureChanged();
    if (!destroyed && activeInHierarchy()) {
        c->awoken = true;
        c->Awake();
        // Awake may have disabled or destroyed the component, deactivated the object or already
        // led to OnEnable, hence the repeated tests. On an inactive object both callbacks wait for
        // a later activation.
        if (c->isEnabled && !c->enabledCalled && !c->destroyed && activeInHierarchy()) {
            c->enabledCalled = true;
            c->OnEnable();
        }
    }
}

void Object::SetRootRect(const Rect& _r) {
    if (rootRect == _r)
        return;
    rootRect = _r;
    MarkChanged();
}

void Object::MarkChanged() {
    Object* r = this;
    while (r->parentObj) r = r->parentObj;
    r->stamp = ownerWorld->NextChangeStamp();
}

void Object::StructureChanged() {
    ownerWorld->TreeChanged();
    MarkChanged();
}

// LocalRect asks for ParentRect in turn, so this climbs to the root on each call and nothing is
// cached.
Rect Object::ParentRect() const {
    if (parentObj)
        return parentObj->LocalRect();
    return rootRect;
}

WorldTransform Object::GetWorldTransform() const {
    Vec2 pos = LocalPosition();
    Vec2 scale{rect.localScale().x, rect.localScale().y};
    if (!parentObj)
        return {pos, scale};
    WorldTransform pw = parentObj->GetWorldTransform();
    // pos is in the parent's space, so the parent's transform maps it to canvas space. Scales
    // multiply per component: 0.5 inside 0.5 gives 0.25.
    return {pw.Apply(pos), pw.scale * scale};
}

}  // namespace fb
