/*
 * Runs a Bullet dynamics world behind the engine's colliders and rigidbodies. Registration gives a
 * component a binding, and the entry Bullet carries as user pointer leads contacts and queries
 * back to the component. A fixed step pushes changed transforms into Bullet, applies drag,
 * simulates, writes the poses of active dynamic bodies back, then compares the contacts with those
 * of the step before and delivers callbacks. Transform versions stored in the bindings show which
 * side moved last, so a pose written by the simulation is not taken for a move made by the game.
 * World-wide queries see the state of the last sync.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsBindings.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

using bullet::ToBt;
using bullet::ToGlm;
using detail::BodyBinding;
using detail::ColliderBinding;
using detail::EntryOf;
using detail::Motion;
using detail::ObjectEntry;

namespace detail {

// An entry with its own collider answers directly. Otherwise the child index picks from the body's
// children, a list RebuildBody keeps in the same order as the compound.
Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
    const ObjectEntry* entry = EntryOf(object);
    if (!entry) return nullptr;
    if (entry->collider) return entry->collider;
    const BodyBinding* body = entry->body ? entry->body->binding() : nullptr;
    if (!body || body->children.empty()) return nullptr;
    // An index out of range, such as -1 when Bullet gave no shape info, still has one possible
    // answer on a body with a single child. With two or more children the result is null.
    if (childIndex < 0 || childIndex >= static_cast<int>(body->children.size()))
        return body->children.size() == 1 ? body->children[0] : nullptr;
    return body->children[static_cast<size_t>(childIndex)];
}

}  // namespace detail

namespace {

// Contact points closer than this count as touching.
constexpr float kTouchSlop = 0.005f;
constexpr float kStaticFriction = 1.f;  // Bullet multiplies frictions: static x body = body's
// Two bodies in contact combine to 0.6 x 0.6 = 0.36, a body on a static collider to 1 x 0.6 = 0.6.
constexpr float kBodyFriction = 0.6f;
constexpr float kBodyRollingFriction = 0.01f;

using PairKey = std::pair<uint64_t, uint64_t>;
// Puts the smaller id first, so a pair has one key whichever side is named first: (7, 3) and (3,
// 7) both give (3, 7).
PairKey MakeKey(uint64_t a, uint64_t b) {
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

// Bullet places a shape by its centre, so the collider's centre offset is carried into world space
// here. The pose holds no scale; BuildShape hands that to the shape itself.
btTransform ShapePose(const Collider& collider) {
    const Transform& t = collider.transform();
    return ToBt(t.TransformPoint(collider.shapeCenter()), t.rotation());
}
// Pose of a body's origin, without a shape offset: the offsets sit in the child transforms of the
// compound.
btTransform ObjectPose(const Transform& t) {
    return ToBt(t.position(), t.rotation());
}

// An explicit rule wins; the world's own setting counts only under UseGlobal.
bool HitsTriggers(QueryTriggerInteraction rule, bool global) {
    return rule == QueryTriggerInteraction::Collide || (rule == QueryTriggerInteraction::UseGlobal && global);
}

// The layer mask and trigger rule of one query. They are applied twice: per Bullet object before
// the exact test, to skip work, and per collider once a hit names one.
struct QueryFilter {
    uint32_t mask;
    bool triggers;

    // Layer 3 tests bit 1 << 3 = 8, so masks 8 and 12 accept it and mask 4 does not. The layer
    // must lie in 0-31, since a wider shift is undefined.
    bool Accepts(int layer, bool trigger) const {
        return (mask & (1u << layer)) != 0 && (triggers || !trigger);
    }
    // Compounds are decided child by child.
    bool AcceptsObject(const btCollisionObject* object) const {
        const ObjectEntry* entry = EntryOf(object);
        if (!entry) return false;
        return !entry->collider || Accepts(entry->layer, entry->trigger);
    }
    // Layer and trigger flag come from the binding, so a query judges a collider as it was last
    // attached, not by a value changed since. A collider without a binding is refused.
    bool AcceptsCollider(const Collider* collider) const {
        return collider && collider->binding() &&
               Accepts(collider->binding()->layer, collider->binding()->trigger);
    }
};

// For a compound Bullet puts the index of the child that was hit into the triangle field, so it is
// read that way only when the entry has no collider of its own.
int ChildIndex(const ObjectEntry* entry, const btCollisionWorld::LocalShapeInfo* info) {
    return entry && !entry->collider && info ? info->m_triangleIndex : -1;
}
// On a single-collider object the same field is a real triangle number, but only when a shape part
// is given as well; otherwise the hit reports -1.
int TriangleIndex(const ObjectEntry* entry, const btCollisionWorld::LocalShapeInfo* info) {
    return entry && entry->collider && info && info->m_shapePart >= 0 ? info->m_triangleIndex : -1;
}

// The hit's transform is the body's when the collider belongs to one, while its gameObject stays
// the collider's own, so the two can point to different objects.
RaycastHit MakeHit(Collider& collider, const btVector3& point, const btVector3& normal, float distance,
                   int triangle) {
    RaycastHit hit;
    hit.point = ToGlm(point);
    hit.normal = math::SafeNormalize(ToGlm(normal));
    hit.distance = distance;
    hit.triangleIndex = triangle;
    hit.collider = &collider;
    hit.rigidbody = collider.attachedRigidbody();
    hit.gameObject = &collider.gameObject();
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &collider.transform();
    return hit;
}

// Keeps one hit per collider, the nearest.
void AddNearest(std::vector<RaycastHit>& hits, const RaycastHit& hit) {
    // One collider can be reported several times, for instance for several triangles of a mesh. A
    // hit at 2 replaces a listed one at 5, and a later one at 7 is dropped.
    for (RaycastHit& existing : hits) {
        if (existing.collider != hit.collider) continue;
        if (hit.distance < existing.distance) existing = hit;
        return;
    }
    hits.push_back(hit);
}

// Serves both the closest-hit and the all-hits ray. With a list the closest fraction is left
// alone, so Bullet goes on past each hit; without one, each accepted hit shortens the ray and a
// later hit has to be nearer to count.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(QueryFilter f, const btVector3& a, const btVector3& b, float length,
                 std::vector<RaycastHit>* all)
        : filter(f), from(a), to(b), rayLength(length), hits(all) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact on small boxes
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const ObjectEntry* entry = EntryOf(result.m_collisionObject);
        Collider* collider =
            detail::ColliderOf(result.m_collisionObject, ChildIndex(entry, result.m_localShapeInfo));
        // Returning the unchanged fraction discards the hit without shortening the ray, so
        // whatever lies behind a filtered collider can still be found.
        if (!filter.AcceptsCollider(collider)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // The fraction scales both results: 0.25 on a ray of length 40 gives a distance of 10 and
        // a point a quarter of the way along.
        const RaycastHit hit =
            MakeHit(*collider, from.lerp(to, result.m_hitFraction), normal, result.m_hitFraction * rayLength,
                    TriangleIndex(entry, result.m_localShapeInfo));
        if (hits) {
            AddNearest(*hits, hit);
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        // hasHit on a ray callback looks at this pointer, so a hit counts only once it is set. The
        // list mode leaves it null, which is why RaycastAll does not ask hasHit.
        m_collisionObject = result.m_collisionObject;
        best = hit;
        return result.m_hitFraction;
    }

    QueryFilter filter;
    btVector3 from, to;
    float rayLength;
    std::vector<RaycastHit>* hits;
    RaycastHit best;
};

// The sweep counterpart of RayCollector, with the same two modes: keep the nearest hit, or gather
// one hit per collider into a list.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(QueryFilter f, float length, std::vector<RaycastHit>* all)
        : filter(f), sweepLength(length), hits(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // What the sphere overlaps where it starts is not a hit along the way.
        if (result.m_hitFraction <= 0) return m_closestHitFraction;
        const ObjectEntry* entry = EntryOf(result.m_hitCollisionObject);
        Collider* collider =
            detail::ColliderOf(result.m_hitCollisionObject, ChildIndex(entry, result.m_localShapeInfo));
        if (!filter.AcceptsCollider(collider)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // The point is where the surfaces meet, while the distance is how far the sphere's centre
        // travelled to get there, so it is not the distance from the origin to the point.
        const RaycastHit hit =
            MakeHit(*collider, result.m_hitPointLocal, normal, result.m_hitFraction * sweepLength,
                    TriangleIndex(entry, result.m_localShapeInfo));
        if (hits) {
            AddNearest(*hits, hit);
            return m_closestHitFraction;
        }
        // For a convex sweep hasHit checks that this fraction is below 1, so unlike the ray
        // version no object has to be stored.
        m_closestHitFraction = result.m_hitFraction;
        best = hit;
        return result.m_hitFraction;
    }

    QueryFilter filter;
    float sweepLength;
    std::vector<RaycastHit>* hits;
    RaycastHit best;
};

// Gathers the colliders that a temporary query object touches. Each appears once, however many
// contact points Bullet reports for it.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(QueryFilter f, const btCollisionObject& query, std::vector<Collider*>& found)
        : filter(f), self(&query), out(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // Bullet also reports points that are still a small gap apart. A positive distance is such
        // a gap; zero or less means touching or overlapping.
        if (point.getDistance() > 0) return 0;
        // The query object may arrive as either side of the pair, so the other side and its child
        // index have to be chosen together.
        const bool selfFirst = wrap0->getCollisionObject() == self;
        const btCollisionObject* other =
            selfFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
        const ObjectEntry* entry = EntryOf(other);
        Collider* collider =
            detail::ColliderOf(other, entry && !entry->collider ? (selfFirst ? index1 : index0) : -1);
        if (!filter.AcceptsCollider(collider)) return 0;
        if (std::find(out.begin(), out.end(), collider) == out.end()) out.push_back(collider);
        return 0;
    }

    QueryFilter filter;
    const btCollisionObject* self;
    std::vector<Collider*>& out;
};

// Keeps the nearest hit of a ray against one given shape. It needs no filter and no collider
// lookup, because the caller already knows which collider it tests.
struct ClosestSingleRay final : btCollisionWorld::RayResultCallback {
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
    btVector3 normal{0, 0, 0};
};

}  // namespace

// ---- The Bullet side --------------------------------------------------------------------------

struct PhysicsWorld::Impl final : btOverlapFilterCallback {
    explicit Impl(PhysicsWorld& world)
        : owner(world), dispatcher(&config), bullet(&dispatcher, &broadphase, &solver, &config) {
        // With a callback set, Bullet leaves its own group and mask test aside and asks
        // needBroadphaseCollision instead. It asks when a pair is created, not again later, so a
        // changed rule needs the objects removed and added again.
        bullet.getPairCache()->setOverlapFilterCallback(this);
        // Bullet then refreshes the bounds of active objects only, so code that moves a sleeping
        // one has to call updateSingleAabb itself.
        bullet.setForceUpdateAllAabbs(false);  // static objects are updated when they move
    }

    // Which pairs Bullet may build contacts for: the layer matrix, ignore rules, and at least one
    // moving party (two dynamic-less solids never touch; a trigger needs a mover).
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const ObjectEntry* a = EntryOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const ObjectEntry* b = EntryOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        if (!a || !b) return true;
        // A trigger riding on a body carries the same body pointer as the body's entry, so the two
        // do not report each other, nor do two triggers on the same body.
        if (a->body && a->body == b->body) return false;
        // Checking one direction is enough, because IgnoreLayerCollision writes both rows of the
        // matrix.
        if (!(owner.layerCollides_[a->layer] & (1u << b->layer))) return false;
        // A compound's entry holds the body's id, not a child's, so the ignore set has to be
        // filled through OwnerId for the keys to match.
        if (owner.Ignored(a->id, b->id)) return false;
        const bool aMoves = a->motion != Motion::Static;
        const bool bMoves = b->motion != Motion::Static;
        // A controller walking into a static trigger qualifies; two static triggers lying across
        // each other do not.
        if (a->trigger || b->trigger) return aMoves || bMoves;
        // A kinematic platform and a static wall are refused here, while the platform and a
        // dynamic crate are accepted.
        return a->motion == Motion::Dynamic || b->motion == Motion::Dynamic;
    }

    // Compared by key alone, so the sort and the set differences ignore which side is a. Sides are
    // held as refs because a callback may destroy a collider before its event is delivered.
    struct TriggerPair {
        PairKey key;
        Ref<Collider> a, b;
        bool operator<(const TriggerPair& other) const { return key < other.key; }
    };
    // A solid contact that began this step. It takes the velocities from before the step, since
    // the solver has already changed the current ones by the time contacts are read.
    struct NewCollision {
        PairKey key;
        Ref<Collider> a, b;
        Vector3 velocityA{0}, velocityB{0};
        Vector3 impulseOnA{0};
        std::vector<ContactPoint> contacts;  // as seen by a
    };

    void BuildShape(Collider& collider, ColliderBinding& binding);
    void AddOwnObject(Collider& collider, ColliderBinding& binding, Motion motion);
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    Rigidbody* FindBody(const Collider& collider) const;
    void RebuildBody(Rigidbody& body);
    void ApplyMass(Rigidbody& body);
    void ReAddBody(Rigidbody& body);
    void ForgetPairs(uint64_t colliderId);
    void WriteBack(float dt);
    void CollectContacts();
    void Dispatch();

    PhysicsWorld& owner;
    // Order matters: the dispatcher takes the configuration, and the world takes all four objects
    // above it. Members are destroyed in reverse, so the world goes before what it uses.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld bullet;

    std::vector<Collider*> colliders;  // registration order, for a deterministic sync
    std::vector<Rigidbody*> bodies;
    // These maps own the bindings; components hold raw pointers into them. Each binding has its
    // own allocation, so the entry inside keeps the address Bullet was given as user pointer.
    std::map<const Collider*, std::unique_ptr<ColliderBinding>> colliderBindings;
    std::map<const Rigidbody*, std::unique_ptr<BodyBinding>> bodyBindings;
    std::set<PairKey> ignoredPairs;

    // The pairs of the last step and of the current one. CollectContacts swaps them at its end, so
    // their storage is reused. They must stay sorted for set_difference and binary_search.
    std::vector<TriggerPair> triggers, triggersNow;  // sorted by key
    std::vector<PairKey> touching, touchingNow;      // solid pairs in contact, sorted
    // The first newCount entries are this step's; the rest keep their contact lists' room.
    std::vector<NewCollision> newCollisions;
    size_t newCount = 0;
    Collision seenByA, seenByB;  // what the two sides of a new collision are told, reused
    std::vector<TriggerPair> exits, enters;
};

// Records the scale and key the shape was made from, which SyncTransforms later compares to detect
// a change. The old shape is freed here, so no Bullet object may still point at it: callers detach
// first.
void PhysicsWorld::Impl::BuildShape(Collider& collider, ColliderBinding& binding) {
    binding.scale = collider.transform().lossyScale();
    binding.key = collider.shapeKey();
    // Clears the old shape and its triangle data before the collider fills in new ones, so a mesh
    // left from an earlier shape is not kept.
    binding.shape = {};
    collider.BuildShape(binding.scale, binding.shape);
}

// Gives a collider a Bullet object of its own. Used for controllers, static colliders and
// triggers, that is, whatever is not a child in a body's compound.
void PhysicsWorld::Impl::AddOwnObject(Collider& collider, ColliderBinding& binding, Motion motion) {
    binding.entry.motion = motion;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(binding.shape.shape.get());
    object->setWorldTransform(ShapePose(collider));
    // Whatever is not static is kinematic to Bullet, even a trigger riding on a dynamic body: its
    // pose is set from the transform, and the solver must not move it. The entry keeps the finer
    // motion for the pair filter.
    int flags = motion == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT
                                         : btCollisionObject::CF_KINEMATIC_OBJECT;
    // Contact points are still generated, which CollectContacts needs to notice the trigger, but
    // the solver does not push anything apart for them.
    if (binding.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setFriction(kStaticFriction);
    // Static objects sleep: Bullet then skips their bounds every step and pairs them only with movers.
    object->forceActivationState(motion == Motion::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    // Set before the object is added, because adding may create pairs at once, and the filter lets
    // an object without an entry pair with anything.
    object->setUserPointer(&binding.entry);
    bullet.addCollisionObject(object.get());
    binding.object = std::move(object);
}

// Climbs from the collider's own object towards the root, so the nearest body wins. A body without
// a binding is passed over, which lets riders of a body being unregistered find one further up.
Rigidbody* PhysicsWorld::Impl::FindBody(const Collider& collider) const {
    for (const GameObject* object = &collider.gameObject(); object; object = object->parent()) {
        for (const auto& component : object->components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body && body->world_ == &owner && body->binding_) return body;
        }
    }
    return nullptr;
}

// Reads layer, trigger flag and version afresh and puts the collider in one of four places: a
// controller object, a child of a body's compound, a static object, or a trigger riding on a body.
// The binding must be new or detached, or the old object would be left behind.
void PhysicsWorld::Impl::Attach(Collider& collider) {
    ColliderBinding& binding = *collider.binding_;
    // A controller ignores the trigger flag. SyncTransforms repeats this expression and has to
    // agree with it, or the collider would be attached anew on each sync.
    binding.trigger = collider.isTrigger && !collider.isController();
    binding.layer = collider.gameObject().layer();
    binding.version = collider.transform().version();
    BuildShape(collider, binding);
    // Wipes motion and pointers from an earlier attachment, so a former rider does not keep its
    // old body pointer.
    binding.entry = {};
    binding.entry.layer = binding.layer;
    binding.entry.trigger = binding.trigger;
    binding.entry.id = collider.instanceId();
    binding.childIndex = -1;
    binding.body = collider.isController() ? nullptr : FindBody(collider);
    if (collider.isController()) {
        binding.entry.collider = &collider;
        AddOwnObject(collider, binding, Motion::Controller);
        return;
    }
    // A solid collider under a body gets no object of its own. Its contacts arrive through the
    // body's entry plus a child index, so its own entry names no collider.
    if (binding.body && !binding.trigger) {
        BodyBinding& body = *binding.body->binding_;
        // The new child goes last: with two children present it gets index 2. RebuildBody then
        // numbers the whole list again and builds the compound to match.
        binding.childIndex = static_cast<int>(body.children.size());
        body.children.push_back(&collider);
        RebuildBody(*binding.body);
        return;
    }
    binding.entry.collider = &collider;
    if (!binding.body) {
        AddOwnObject(collider, binding, Motion::Static);
        return;
    }
    // Sharing the body pointer is what stops the filter from pairing the trigger with the body it
    // rides on.
    binding.entry.body = binding.body;
    binding.body->binding_->triggers.push_back(&collider);
    // The trigger takes over the body's motion so that it counts as moving and can meet static
    // colliders. ApplyMass updates it when the body changes kind.
    AddOwnObject(collider, binding, binding.body->isKinematic() ? Motion::Kinematic : Motion::Dynamic);
}

// Takes the collider out of Bullet and out of its body but keeps the binding, so that Attach can
// use it again.
void PhysicsWorld::Impl::Detach(Collider& collider) {
    ColliderBinding& binding = *collider.binding_;
    if (binding.object) {
        // The world holds a raw pointer to the object, so it must be removed before it is freed.
        bullet.removeCollisionObject(binding.object.get());
        binding.object.reset();
    }
    if (binding.body && binding.body->binding_) {
        BodyBinding& body = *binding.body->binding_;
        std::erase(body.triggers, &collider);
        // Only solid children are part of the compound. Erasing child 1 of 0, 1, 2 turns the old 2
        // into 1, so the compound and the stored indices are rebuilt; a trigger needs no rebuild.
        if (binding.childIndex >= 0) {
            std::erase(body.children, &collider);
            RebuildBody(*binding.body);
        }
    }
    binding.body = nullptr;
    binding.childIndex = -1;
}

// Makes a new compound from the children list at their current transforms and gives it to the
// body. The body leaves the world meanwhile, so contacts cached for old child indices go with it.
void PhysicsWorld::Impl::RebuildBody(Rigidbody& body) {
    BodyBinding& binding = *body.binding_;
    btRigidBody& rigid = *binding.body;
    // A body has a broadphase handle only while it is in the world, and it is added back only if
    // it was there before.
    const bool inWorld = rigid.getBroadphaseHandle() != nullptr;
    if (inWorld) bullet.removeRigidBody(&rigid);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(binding.children.size()));
    // Child poses are relative to the body. With no rotation, a body at x = 10 and a child at x =
    // 12 give a local x of 2.
    const btTransform toBody = ObjectPose(body.transform()).inverse();
    for (size_t i = 0; i < binding.children.size(); ++i) {
        Collider& child = *binding.children[i];
        ColliderBinding& childBinding = *child.binding_;
        childBinding.childIndex = static_cast<int>(i);
        // The pose has just been read, so the next sync need not place this child again unless it
        // moves.
        childBinding.version = child.transform().version();
        compound->addChildShape(toBody * ShapePose(child), childBinding.shape.shape.get());
    }
    // The body gets the new compound before the assignment below frees the old one, so it does not
    // point at a destroyed shape in between.
    rigid.setCollisionShape(compound.get());
    binding.compound = std::move(compound);
    binding.shapeDirty = false;
    // Runs after the swap because inertia and sweep size come from the new compound, and before
    // the body is added so that its flags are right by then.
    ApplyMass(body);
    if (inWorld) bullet.addRigidBody(&rigid);
}

// Applies the body's settings to Bullet: mass, flags, gravity, frozen axes, activation and
// continuous detection. It does not file pairs again, so a change of kind has to go through
// ReAddBody or RebuildBody.
void PhysicsWorld::Impl::ApplyMass(Rigidbody& body) {
    BodyBinding& binding = *body.binding_;
    btRigidBody& rigid = *binding.body;
    const bool kinematic = body.isKinematic_;
    // Bullet treats zero mass as immovable. Kinematic bodies use that, while a dynamic body is
    // held at 0.0001 or more so it cannot become immovable by its mass.
    const btScalar mass = kinematic ? 0 : std::max(body.mass_, 1e-4f);
    btVector3 inertia(0, 0, 0);
    // Without children the inertia stays zero, which Bullet takes as no response to torque, so
    // such a body moves but is not set spinning.
    if (!kinematic && binding.compound->getNumChildShapes() > 0)
        binding.compound->calculateLocalInertia(mass, inertia);
    rigid.setMassProps(mass, inertia);
    rigid.updateInertiaTensor();
    // setMassProps marks a body of zero mass as static. Both flags are cleared so that a kinematic
    // body carries only the kinematic one and a dynamic body neither.
    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid.setCollisionFlags(flags);
    // Without this flag addRigidBody would overwrite the body's gravity with the world's, and a
    // body with gravity switched off would fall after being added again.
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Must follow setMassProps, because Bullet turns the acceleration into a force using the
    // current mass.
    rigid.setGravity(body.useGravity_ ? ToBt(owner.gravity_) : btVector3(0, 0, 0));
    const int c = body.constraints_;
    using namespace RigidbodyConstraints;
    // A factor of 0 blocks an axis and 1 leaves it free: FreezePositionY alone gives (1, 0, 1).
    rigid.setLinearFactor(
        btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    rigid.setAngularFactor(
        btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    if (kinematic) {
        // Kinematic bodies are kept awake, so that Bullet goes on updating their bounds as they
        // are moved.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // The state is forced because a plain setActivationState does not replace
        // DISABLE_DEACTIVATION, and a body that was kinematic before could then not fall asleep.
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.activate(true);
    }
    // Sweep values follow the thinnest side. Bounds of 1 x 2 x 3 give 0.5, so a sweep starts at
    // 0.25 of motion per step with a sphere of radius 0.4. Zero leaves continuous detection off.
    float ccd = 0;
    if (body.collisionDetection_ == CollisionDetectionMode::Continuous &&
        binding.compound->getNumChildShapes() > 0) {
        btVector3 lo, hi;
        binding.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        ccd = 0.5f * std::min({size.x(), size.y(), size.z()});
    }
    rigid.setCcdMotionThreshold(ccd * 0.5f);
    rigid.setCcdSweptSphereRadius(ccd * 0.8f);
    const Motion motion = kinematic ? Motion::Kinematic : Motion::Dynamic;
    binding.entry.motion = motion;
    // The filter reads each trigger's own entry, so riders have to follow the body's change of
    // kind.
    for (Collider* trigger : binding.triggers) trigger->binding_->entry.motion = motion;
}

// Re-files the body and its triggers so Bullet forgets pairs made under the old rules.
void PhysicsWorld::Impl::ReAddBody(Rigidbody& body) {
    BodyBinding& binding = *body.binding_;
    // Body and triggers are all out of the world before ApplyMass changes their motion, so the
    // pairs made on adding are judged by the new values.
    bullet.removeRigidBody(binding.body.get());
    for (Collider* trigger : binding.triggers) bullet.removeCollisionObject(trigger->binding_->object.get());
    ApplyMass(body);
    bullet.addRigidBody(binding.body.get());
    for (Collider* trigger : binding.triggers) bullet.addCollisionObject(trigger->binding_->object.get());
}

// Removes the id from what touched in the last step. The collider then causes no exit event, and
// if it is registered again its contacts count as new. Erasing keeps both lists sorted.
void PhysicsWorld::Impl::ForgetPairs(uint64_t id) {
    auto involves = [id](const PairKey& key) { return key.first == id || key.second == id; };
    std::erase_if(triggers, [&](const TriggerPair& pair) { return involves(pair.key); });
    std::erase_if(touching, involves);
}

// Copies simulated poses to the transforms. Kinematic bodies are led by their transforms, and
// sleeping ones have not moved, so both are skipped.
void PhysicsWorld::Impl::WriteBack(float dt) {
    for (Rigidbody* body : bodies) {
        BodyBinding& binding = *body->binding_;
        btRigidBody& rigid = *binding.body;
        if (body->isKinematic_ || !rigid.isActive()) continue;
        const btVector3 spin = rigid.getAngularVelocity();
        const float maxSpin = body->maxAngularVelocity_;
        // Scaling keeps the axis: a spin of 14 with a limit of 7 is halved. The strict comparison
        // means the length is above zero whenever it is divided by.
        if (spin.length2() > maxSpin * maxSpin) rigid.setAngularVelocity(spin * (maxSpin / spin.length()));
        const btTransform& pose = rigid.getWorldTransform();
        Transform& transform = body->transform();
        transform.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        // Read after the write, so the next sync does not take the simulation's own pose for a
        // move by the game and teleport the body.
        binding.version = transform.version();
        // The children went along with the body, so their place in the compound is unchanged.
        // Taking over their versions spares the next sync from setting it again.
        for (Collider* child : binding.children) child->binding_->version = child->transform().version();
        for (Collider* trigger : binding.triggers) {
            ColliderBinding& riding = *trigger->binding_;
            // A trigger is a separate object that the solver does not carry along, so it is moved
            // here and its bounds are refreshed.
            riding.object->setWorldTransform(ShapePose(*trigger));
            bullet.updateSingleAabb(riding.object.get());
            riding.version = trigger->transform().version();
        }
    }
    (void)dt;
}

namespace {
// The velocity a collider brought into the step, for the relative velocity of a collision. Static
// colliders and kinematic bodies count as standing still.
Vector3 VelocityBeforeStep(const Collider& collider) {
    if (collider.isController()) return static_cast<const CharacterController&>(collider).velocity();
    const Rigidbody* body = collider.attachedRigidbody();
    return body && !body->isKinematic() && body->binding() ? body->binding()->velocityBeforeStep : Vector3(0);
}
}  // namespace

// Sorts Bullet's contacts into trigger pairs and solid pairs and finds what changed since the last
// step. Triggers yield enters and exits; solid pairs yield only new collisions. It must run after
// the simulation and before Dispatch, which uses its lists.
void PhysicsWorld::Impl::CollectContacts() {
    triggersNow.clear();
    touchingNow.clear();
    newCount = 0;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold.getNumContacts();
        // A manifold can exist while two objects are merely close, so one without points is no
        // contact.
        if (points == 0) continue;
        const ObjectEntry* entry0 = EntryOf(manifold.getBody0());
        const ObjectEntry* entry1 = EntryOf(manifold.getBody1());
        if (!entry0 || !entry1) continue;
        const bool trigger = entry0->trigger || entry1->trigger;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // Negative distances are overlaps. With the slop of 0.005 a gap of 0.004 still counts
            // as touching and one of 0.006 does not.
            if (point.getDistance() >= kTouchSlop) continue;
            // On a compound the point's index names the child; on a single-collider object it
            // could mean something else, so -1 is passed.
            Collider* a = detail::ColliderOf(manifold.getBody0(), entry0->collider ? -1 : point.m_index0);
            Collider* b = detail::ColliderOf(manifold.getBody1(), entry1->collider ? -1 : point.m_index1);
            if (!a || !b || a == b) continue;
            const PairKey key = MakeKey(a->instanceId(), b->instanceId());
            if (trigger) {
                // The trigger's side hears first.
                if (!a->binding()->trigger) std::swap(a, b);
                // A pair with several contact points is added several times; the duplicates go
                // after the sort below.
                triggersNow.push_back({key, a, b});
                continue;
            }
            touchingNow.push_back(key);
            // A pair that already touched in the last step is recorded as touching but raises no
            // second enter event.
            if (std::binary_search(touching.begin(), touching.end(), key)) continue;
            const auto end = newCollisions.begin() + static_cast<std::ptrdiff_t>(newCount);
            // All points of one pair are summed in one entry. The search ends at newCount, because
            // entries beyond it are leftovers of earlier steps.
            auto it = std::find_if(newCollisions.begin(), end,
                                   [&](const NewCollision& c) { return c.key == key && c.a == a; });
            if (it == end) {
                // The vector grows only when its old entries are used up. A reused entry is reset
                // field by field, and clearing its contacts keeps their memory.
                if (newCount == newCollisions.size()) newCollisions.emplace_back();
                it = newCollisions.begin() + static_cast<std::ptrdiff_t>(newCount++);
                it->key = key;
                it->a = a;
                it->b = b;
                it->velocityA = VelocityBeforeStep(*a);
                it->velocityB = VelocityBeforeStep(*b);
                it->impulseOnA = Vector3(0);
                it->contacts.clear();
            }
            // Bullet's normal points from the second object to the first, so it gives the
            // direction of the push on a. For a crate on a floor, with normal (0, 1, 0) and point
            // impulses of 3 and 2, the impulse on the crate sums to (0, 5, 0).
            const Vector3 normal = ToGlm(point.m_normalWorldOnB);
            it->contacts.push_back(
                {(ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f, normal, a,
                 b, point.getDistance()});
            it->impulseOnA += normal * point.getAppliedImpulse();
        }
    }
    // unique drops only neighbouring duplicates, and the set operations below need ordered input,
    // so sorting comes first.
    std::sort(triggersNow.begin(), triggersNow.end());
    triggersNow.erase(std::unique(triggersNow.begin(), triggersNow.end(),
                                  [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
                      triggersNow.end());
    std::sort(touchingNow.begin(), touchingNow.end());
    touchingNow.erase(std::unique(touchingNow.begin(), touchingNow.end()), touchingNow.end());

    exits.clear();
    enters.clear();
    // Pairs that were there and are gone are exits, the reverse are enters. Last step {A, B} and
    // this step {B, C} give exit A and enter C, while B stays silent.
    std::set_difference(triggers.begin(), triggers.end(), triggersNow.begin(), triggersNow.end(),
                        std::back_inserter(exits));
    std::set_difference(triggersNow.begin(), triggersNow.end(), triggers.begin(), triggers.end(),
                        std::back_inserter(enters));
    // This step's lists become the reference for the next; the old ones are cleared and refilled
    // then.
    triggers.swap(triggersNow);
    touching.swap(touchingNow);
}

namespace {

// The receivers of one delivery, kept from step to step so that a warm step allocates nothing. A
// callback may deliver again (a trigger that moves a body), so there is a list per depth; a deque
// keeps the outer lists in place while a deeper one is added.
std::deque<std::vector<Ref<Component>>> g_receivers;
size_t g_deliveryDepth = 0;

// Every live component of the collider's object, then of its body's object when that is another.
template <class Call>
void Deliver(Collider& receiver, Call&& call) {
    if (g_receivers.size() <= g_deliveryDepth) g_receivers.resize(g_deliveryDepth + 1);
    std::vector<Ref<Component>>& targets = g_receivers[g_deliveryDepth];
    targets.clear();
    // The receivers are listed before any callback runs, because a callback may add or remove
    // components and disturb a walk over the live list.
    auto collect = [&](const GameObject& object) {
        for (const auto& component : object.components()) targets.emplace_back(component.get());
    };
    collect(receiver.gameObject());
    const Rigidbody* body = receiver.attachedRigidbody();
    if (body && &body->gameObject() != &receiver.gameObject()) collect(body->gameObject());
    ++g_deliveryDepth;
    for (const Ref<Component>& target : targets) {
        // Looked up again just before its call, since an earlier receiver may have destroyed or
        // disabled this component.
        Component* component = target.get();
        if (component && component->isActiveAndEnabled()) call(*component);
    }
    --g_deliveryDepth;
    targets.clear();
}

// Fills `collision` for a hit by `other`, keeping the room its contact list already has.
void FillCollision(Collision& collision, Collider& other, const Vector3& relativeVelocity, const Vector3& impulse) {
    // Contacts are left to the caller, which assigns them in the view of the receiving side. The
    // transform follows the same rule as in MakeHit: the body's if there is one.
    collision.relativeVelocity = relativeVelocity;
    collision.impulse = impulse;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.gameObject = &other.gameObject();
    collision.transform = collision.rigidbody ? &collision.rigidbody->transform() : &other.transform();
}

}  // namespace

// Tells both sides of each event about the other: first exits, then enters, then new collisions,
// so an object passing from one trigger to another hears of leaving before it hears of entering.
void PhysicsWorld::Impl::Dispatch() {
    // Callbacks may disable or destroy colliders: each event checks its parties first.
    for (const TriggerPair& pair : exits) {
        if (!pair.a || !pair.b) continue;
        Deliver(*pair.a, [&](Component& c) {
            // Tested once more inside the call, because an earlier receiver of this same event may
            // have destroyed the other party.
            if (pair.b) c.OnTriggerExit(*pair.b);
        });
        Deliver(*pair.b, [&](Component& c) {
            if (pair.a) c.OnTriggerExit(*pair.a);
        });
    }
    for (const TriggerPair& pair : enters) {
        if (!pair.a || !pair.b) continue;
        Deliver(*pair.a, [&](Component& c) {
            if (pair.b) c.OnTriggerEnter(*pair.b);
        });
        Deliver(*pair.b, [&](Component& c) {
            if (pair.a) c.OnTriggerEnter(*pair.a);
        });
    }
    for (size_t i = 0; i < newCount; ++i) {
        NewCollision& contact = newCollisions[i];
        if (!contact.a || !contact.b) continue;
        // Relative velocity is the other side's minus the receiver's: with a at 2 and b at -3
        // along an axis, a is told -5 and b is told 5. The impulse changes sign likewise.
        FillCollision(seenByA, *contact.b, contact.velocityB - contact.velocityA, contact.impulseOnA);
        seenByA.contacts.assign(contact.contacts.begin(), contact.contacts.end());
        FillCollision(seenByB, *contact.a, contact.velocityA - contact.velocityB, -contact.impulseOnA);
        seenByB.contacts.assign(contact.contacts.begin(), contact.contacts.end());
        // The contacts were stored as seen by a, so for b the normal turns round and the two
        // colliders trade places.
        for (ContactPoint& point : seenByB.contacts) {
            point.normal = -point.normal;
            std::swap(point.thisCollider, point.otherCollider);
        }
        Deliver(*contact.a, [&](Component& c) { c.OnCollisionEnter(seenByA); });
        if (contact.b) Deliver(*contact.b, [&](Component& c) { c.OnCollisionEnter(seenByB); });
    }
}

// ---- PhysicsWorld -----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(&engine), impl_(std::make_unique<Impl>(*this)) {
    // All bits set means each layer collides with all layers until IgnoreLayerCollision clears a
    // bit.
    std::fill(std::begin(layerCollides_), std::end(layerCollides_), ~0u);
    impl_->bullet.setGravity(ToBt(gravity_));
    engine.AddSystem(*this);
    // Adopt what exists: bodies first, so their colliders join them.
    std::vector<Rigidbody*> bodies;
    engine.FindObjectsOfType(bodies);
    for (Rigidbody* body : bodies) Register(*body);
    std::vector<Collider*> colliders;
    engine.FindObjectsOfType(colliders);
    for (Collider* collider : colliders) Register(*collider);
}

// Each call removes the last element, so both loops end. Colliders go first, so that a removed
// body has no riders left to be attached elsewhere.
PhysicsWorld::~PhysicsWorld() {
    while (!impl_->colliders.empty()) Unregister(*impl_->colliders.back());
    while (!impl_->bodies.empty()) Unregister(*impl_->bodies.back());
    // The engine may already be gone, or another may have taken its place, so the system is
    // removed only from the engine it was added to.
    if (Engine::exists() && &Engine::current() == engine_) engine_->RemoveSystem(*this);
}

PhysicsWorld* PhysicsWorld::Find() {
    return Engine::exists() ? Engine::current().GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    impl_->bullet.setGravity(ToBt(gravity));
    // Bodies carry the flag that shuts out world gravity, so each one using gravity has to be
    // given the new value itself.
    for (Rigidbody* body : impl_->bodies) {
        if (!body->useGravity_) continue;
        body->binding_->body->setGravity(ToBt(gravity));
        // A sleeping body would otherwise keep hanging where it is under the new gravity.
        body->binding_->body->activate();
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("IgnoreLayerCollision: layers must be 0-31, got {} and {}", a, b);
        return;
    }
    // Both rows are written to keep the matrix symmetric: ignoring 2 and 5 clears bit 5 of row 2
    // and bit 2 of row 5.
    if (ignore) {
        layerCollides_[a] &= ~(1u << b);
        layerCollides_[b] &= ~(1u << a);
    } else {
        layerCollides_[a] |= 1u << b;
        layerCollides_[b] |= 1u << a;
    }
    // Re-file everything so that Bullet drops pairs made under the old rule.
    for (Rigidbody* body : impl_->bodies) impl_->ReAddBody(*body);
    for (Collider* collider : impl_->colliders) {
        ColliderBinding& binding = *collider->binding_;
        // Solid children have no object of their own, and triggers on a body were already added
        // again together with it by ReAddBody.
        if (!binding.object || binding.body) continue;
        impl_->bullet.removeCollisionObject(binding.object.get());
        impl_->bullet.addCollisionObject(binding.object.get());
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !(layerCollides_[a] & (1u << b));
}

// The id under which the pair filter knows a collider: the body's for a child of a compound, its
// own otherwise. An ignore rule for one child therefore covers its whole body.
uint64_t PhysicsWorld::OwnerId(const Collider& collider) const {
    const ColliderBinding* binding = collider.binding_;
    if (binding && binding->childIndex >= 0 && binding->body) return binding->body->instanceId();
    return collider.instanceId();
}

bool PhysicsWorld::Ignored(uint64_t a, uint64_t b) const {
    return !impl_->ignoredPairs.empty() && impl_->ignoredPairs.count(MakeKey(a, b)) != 0;
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    // The ids are those of the current attachment, so the key is the one the filter builds from
    // the two entries as they are now.
    const PairKey key = MakeKey(OwnerId(a), OwnerId(b));
    if (ignore)
        impl_->ignoredPairs.insert(key);
    else
        impl_->ignoredPairs.erase(key);
    // Drop a pair Bullet already made, so the rule holds from the next step on.
    for (const Collider* collider : {&a, &b}) {
        const ColliderBinding* binding = collider->binding_;
        if (!binding) continue;
        const btCollisionObject* object =
            binding->object ? binding->object.get()
                            : (binding->body ? binding->body->binding_->body.get() : nullptr);
        if (object && object->getBroadphaseHandle())
            impl_->bullet.getPairCache()->cleanProxyFromPairs(
                const_cast<btBroadphaseProxy*>(object->getBroadphaseHandle()), &impl_->dispatcher);
    }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return Ignored(OwnerId(a), OwnerId(b));
}

// ---- Registration -----------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    // A collider belongs to one world at a time, so registering it again, here or in another
    // world, changes nothing.
    if (collider.world_) return;
    auto binding = std::make_unique<ColliderBinding>();
    collider.binding_ = binding.get();
    collider.world_ = this;
    impl_->colliderBindings[&collider] = std::move(binding);
    impl_->colliders.push_back(&collider);
    // Comes last because Attach works through binding_, and FindBody and the Bullet objects rely
    // on the binding already being in place.
    impl_->Attach(collider);
}

// Detaches before the binding is freed, as Bullet holds pointers to the object and entry inside
// it. Its remembered pairs are dropped too, so no exit event follows.
void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.world_ != this) return;
    impl_->Detach(collider);
    impl_->ForgetPairs(collider.instanceId());
    std::erase(impl_->colliders, &collider);
    impl_->colliderBindings.erase(&collider);
    collider.binding_ = nullptr;
    collider.world_ = nullptr;
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (body.world_) return;
    auto owned = std::make_unique<BodyBinding>();
    BodyBinding& binding = *owned;
    body.binding_ = owned.get();
    body.world_ = this;
    impl_->bodyBindings[&body] = std::move(owned);
    impl_->bodies.push_back(&body);

    // The body starts with an empty compound; solid colliders join it through Attach, which
    // rebuilds it.
    binding.compound = std::make_unique<btCompoundShape>();
    // The mass of 1 is provisional, as ApplyMass sets the real one below. There is no motion state
    // because WriteBack copies poses to the transforms itself.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, binding.compound.get());
    info.m_friction = kBodyFriction;
    // A little rolling and spinning resistance lets piles of round debris come to rest.
    info.m_rollingFriction = kBodyRollingFriction;
    info.m_spinningFriction = kBodyRollingFriction;
    binding.body = std::make_unique<btRigidBody>(info);
    binding.body->setWorldTransform(ObjectPose(body.transform()));
    // Keeps both poses equal from the start, so Bullet does not derive a velocity from a jump
    // between the origin and the body's place.
    binding.body->setInterpolationWorldTransform(binding.body->getWorldTransform());
    binding.body->setSleepingThresholds(0.2f, 0.3f);  // m/s, rad/s held for 2 s
    binding.entry.body = &body;
    binding.entry.layer = body.gameObject().layer();
    binding.entry.id = body.instanceId();
    binding.body->setUserPointer(&binding.entry);
    binding.version = body.transform().version();
    impl_->ApplyMass(body);
    impl_->bullet.addRigidBody(binding.body.get());

    // Colliders already registered below join the body.
    std::vector<Collider*> below;
    body.gameObject().GetComponentsInChildren(below);
    for (Collider* collider : below) {
        if (collider->world_ != this || collider->binding_->body == &body) continue;
        // A collider with a nearer body between it and this one stays with that body.
        if (impl_->FindBody(*collider) != &body) continue;
        // Moves the collider over from a static object, or from a body higher up, into this one.
        impl_->Detach(*collider);
        impl_->Attach(*collider);
    }
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (body.world_ != this) return;
    BodyBinding& binding = *body.binding_;
    // Copied, because the lists die with the binding before the riders are attached again.
    std::vector<Collider*> riders = binding.children;
    riders.insert(riders.end(), binding.triggers.begin(), binding.triggers.end());
    impl_->bullet.removeRigidBody(binding.body.get());
    // The riders are unhooked by hand, since Detach would rebuild the compound of the departing
    // body for each solid child.
    for (Collider* rider : riders) {
        ColliderBinding& riding = *rider->binding_;
        if (riding.object) {
            impl_->bullet.removeCollisionObject(riding.object.get());
            riding.object.reset();
        }
        riding.body = nullptr;
        riding.childIndex = -1;
    }
    std::erase(impl_->bodies, &body);
    impl_->bodyBindings.erase(&body);
    // Cleared before the riders are attached again, so that FindBody passes this body over.
    body.binding_ = nullptr;
    body.world_ = nullptr;
    // What rode on the body becomes static, or joins a body further up.
    for (Collider* rider : riders) impl_->Attach(*rider);
}

// Adds the body anew for any changed property, because a switch between kinematic and dynamic
// alters which pairs the filter allows.
void PhysicsWorld::ApplyBodyProperties(Rigidbody& body) {
    if (body.world_ == this) impl_->ReAddBody(body);
}

// Sets the Bullet body to the transform's pose and leaves its velocity settings alone. Used when
// something other than the simulation moved the body.
void PhysicsWorld::TeleportBody(Rigidbody& body) {
    if (body.world_ != this) return;
    BodyBinding& binding = *body.binding_;
    btRigidBody& rigid = *binding.body;
    rigid.setWorldTransform(ObjectPose(body.transform()));
    // Bullet derives a kinematic body's velocity from the gap between these two poses; making them
    // equal turns the move into a jump without speed.
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    if (!body.isKinematic_) rigid.activate(true);
    // Refreshes the bounds at once, so a query before the next step finds the body in its new
    // place.
    impl_->bullet.updateSingleAabb(&rigid);
    binding.version = body.transform().version();
}

// ---- Sync and step ----------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    Impl& impl = *impl_;
    // Colliders come before bodies, so the shapes and child poses are up to date when the bodies
    // are handled. An unchanged version lets a resting collider pass after a few comparisons.
    for (size_t i = 0; i < impl.colliders.size(); ++i) {
        Collider& collider = *impl.colliders[i];
        ColliderBinding& binding = *collider.binding_;
        const Transform& transform = collider.transform();
        const uint32_t version = transform.version();
        const bool moved = version != binding.version;
        const bool refile = collider.gameObject().layer() != binding.layer ||
                            (collider.isTrigger && !collider.isController()) != binding.trigger;
        // Layer, trigger flag, shape and scale are fixed when a collider is attached, so a change
        // in one of them needs a detach and attach. A plain move only needs a new pose.
        if (refile || collider.shapeKey() != binding.key ||
            (moved && transform.lossyScale() != binding.scale)) {
            impl.Detach(collider);
            impl.Attach(collider);
            continue;
        }
        if (!moved) continue;
        binding.version = version;
        if (binding.object) {
            binding.object->setWorldTransform(ShapePose(collider));
            impl.bullet.updateSingleAabb(binding.object.get());
        } else if (binding.body) {
            BodyBinding& body = *binding.body->binding_;
            // When the whole body moved, the child's version changes too, but this relative pose
            // comes out the same. It differs only if the child moved against its body.
            const btTransform local = ObjectPose(binding.body->transform()).inverse() * ShapePose(collider);
            body.compound->updateChildTransform(binding.childIndex, local, true);
        }
    }
    for (Rigidbody* body : impl.bodies) {
        BodyBinding& binding = *body->binding_;
        // A binding starts out dirty, so a body that has not received a solid collider is still
        // rebuilt once here.
        if (binding.shapeDirty) impl.RebuildBody(*body);
        if (body->gameObject().layer() != binding.entry.layer) {
            binding.entry.layer = body->gameObject().layer();
            // The pairs were accepted under the old layer, so the body is added again to have them
            // judged under the new one.
            impl.ReAddBody(*body);
        }
        // WriteBack stores the version it leaves behind, so a different one here means the
        // transform was changed from outside the simulation.
        if (body->transform().version() != binding.version) TeleportBody(*body);
    }
}

// The order is fixed: moves made by the game go in before simulating, and callbacks come last,
// when the transforms already hold the new poses.
void PhysicsWorld::FixedStep(float dt) {
    SyncTransforms();
    for (Rigidbody* body : impl_->bodies) {
        BodyBinding& binding = *body->binding_;
        btRigidBody& rigid = *binding.body;
        if (body->isKinematic_) continue;
        const btVector3 velocity = rigid.getLinearVelocity();
        // Taken before the solver changes it, for the relative velocity of new contacts. It is
        // stored before the sleep check, so a sleeping body does not keep a value from when it was
        // moving.
        binding.velocityBeforeStep = ToGlm(velocity);
        if (!rigid.isActive()) continue;
        // Drag as the simulation the game was tuned on applies it: v / (1 + drag dt).
        if (body->drag_ > 0) rigid.setLinearVelocity(velocity / (1 + body->drag_ * dt));
        // The same formula for spin: an angular drag of 0.5 with a dt of 0.02 divides a spin of 10
        // by 1.01, leaving about 9.9.
        if (body->angularDrag_ > 0)
            rigid.setAngularVelocity(rigid.getAngularVelocity() / (1 + body->angularDrag_ * dt));
    }
    // With zero substeps Bullet advances by exactly dt in one go, without saving up time or
    // interpolating, so one call is one step.
    impl_->bullet.stepSimulation(dt, 0, dt);
    impl_->WriteBack(dt);
    impl_->CollectContacts();
    impl_->Dispatch();
}

// Brings moves made since the last fixed step into Bullet, so that later queries do not have to
// wait for the next one.
void PhysicsWorld::AfterUpdate() {
    SyncTransforms();
}

// ---- Queries ----------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) const {
    const Vector3 dir = math::SafeNormalize(direction);
    // Written as a negated comparison so that a distance of NaN is refused along with zero and
    // negative ones.
    if (dir == Vector3(0) || !(maxDistance > 0)) return false;
    // An infinite distance is cut to a million. Otherwise the end point would be infinite, or NaN
    // on an axis where the direction is zero.
    const float length = std::min(maxDistance, 1e6f);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCollector collector({static_cast<uint32_t>(layerMask), HitsTriggers(triggers, queriesHitTriggers)},
                           from, to, length, nullptr);
    impl_->bullet.rayTest(from, to, collector);
    if (!collector.hasHit()) return false;
    // The hit is optional; a caller that only wants a yes or no may pass null.
    if (hit) *hit = collector.best;
    return true;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                              int layerMask, QueryTriggerInteraction triggers,
                              std::vector<RaycastHit>& out) const {
    // Cleared before the input is checked, so a refused query leaves an empty list rather than
    // earlier results.
    out.clear();
    const Vector3 dir = math::SafeNormalize(direction);
    if (dir == Vector3(0) || !(maxDistance > 0)) return;
    const float length = std::min(maxDistance, 1e6f);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCollector collector({static_cast<uint32_t>(layerMask), HitsTriggers(triggers, queriesHitTriggers)},
                           from, to, length, &out);
    impl_->bullet.rayTest(from, to, collector);
    // Bullet reports objects in the order it meets them in its tree, so the list has to be sorted
    // by distance.
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

// Moves a sphere's centre along the ray and reports the first contact. What the sphere overlaps at
// its start is left out, as SweepCollector drops hits at fraction zero.
bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) const {
    const Vector3 dir = math::SafeNormalize(direction);
    if (dir == Vector3(0) || !(maxDistance > 0) || !(radius > 0)) return false;
    const float length = std::min(maxDistance, 1e6f);
    btSphereShape sphere(radius);
    SweepCollector collector({static_cast<uint32_t>(layerMask), HitsTriggers(triggers, queriesHitTriggers)},
                             length, nullptr);
    // Quaternion(1, 0, 0, 0) is the identity, real part first; the sphere does not turn on its
    // way.
    impl_->bullet.convexSweepTest(&sphere, ToBt(origin, Quaternion(1, 0, 0, 0)),
                                  ToBt(origin + dir * length, Quaternion(1, 0, 0, 0)), collector);
    if (!collector.hasHit()) return false;
    if (hit) *hit = collector.best;
    return true;
}

void PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                 float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                                 std::vector<RaycastHit>& out) const {
    out.clear();
    const Vector3 dir = math::SafeNormalize(direction);
    if (dir == Vector3(0) || !(maxDistance > 0) || !(radius > 0)) return;
    const float length = std::min(maxDistance, 1e6f);
    btSphereShape sphere(radius);
    SweepCollector collector({static_cast<uint32_t>(layerMask), HitsTriggers(triggers, queriesHitTriggers)},
                             length, &out);
    impl_->bullet.convexSweepTest(&sphere, ToBt(origin, Quaternion(1, 0, 0, 0)),
                                  ToBt(origin + dir * length, Quaternion(1, 0, 0, 0)), collector);
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

void PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                 QueryTriggerInteraction triggers, std::vector<Collider*>& out) const {
    out.clear();
    if (!(radius > 0)) return;
    btSphereShape sphere(radius);
    // A temporary object that is not added to the world; contactTest compares it with the world's
    // objects and leaves the world as it was.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(ToBt(position, Quaternion(1, 0, 0, 0)));
    OverlapCollector collector({static_cast<uint32_t>(layerMask), HitsTriggers(triggers, queriesHitTriggers)},
                               query, out);
    impl_->bullet.contactTest(&query, collector);
}

void PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                              const Quaternion& orientation, int layerMask, QueryTriggerInteraction triggers,
                              std::vector<Collider*>& out) const {
    out.clear();
    // Negative extents describe the same box, so their sign is dropped; a box with no thickness on
    // some axis is then refused.
    const Vector3 half = glm::abs(halfExtents);
    if (!(half.x > 0 && half.y > 0 && half.z > 0)) return;
    btBoxShape box(ToBt(half));
    // The margin shrinks with thin boxes: a smallest half extent of 0.1 gives 0.025, and from 0.16
    // upward it stays at 0.04.
    box.setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
    btCollisionObject query;
    query.setCollisionShape(&box);
    query.setWorldTransform(ToBt(center, orientation));
    OverlapCollector collector({static_cast<uint32_t>(layerMask), HitsTriggers(triggers, queriesHitTriggers)},
                               query, out);
    impl_->bullet.contactTest(&query, collector);
}

namespace {
// The collider's shape and where it is now.
bool ShapeAndPose(const Collider& collider, const btCollisionObject*& object, const btCollisionShape*& shape,
                  btTransform& pose) {
    // Finds shape and pose for tests against a single collider. Poses come from the current
    // transforms; for a compound child the stored local pose is placed on the body's transform. It
    // fails for a collider that is not attached.
    const ColliderBinding* binding = collider.binding();
    if (!binding || !binding->shape.shape) return false;
    shape = binding->shape.shape.get();
    if (binding->object) {
        object = binding->object.get();
        pose = ShapePose(collider);
        return true;
    }
    if (!binding->body || binding->childIndex < 0) return false;
    const BodyBinding& body = *binding->body->binding();
    object = body.body.get();
    pose = ObjectPose(binding->body->transform()) * body.compound->getChildTransform(binding->childIndex);
    return true;
}
}  // namespace

// Tests this one collider's shape alone, whatever its layer or trigger flag and whatever stands in
// front of it.
bool PhysicsWorld::RaycastCollider(const Collider& collider, const Vector3& origin, const Vector3& direction,
                                   float maxDistance, RaycastHit& hit) const {
    const btCollisionObject* object = nullptr;
    const btCollisionShape* shape = nullptr;
    btTransform pose;
    const Vector3 dir = math::SafeNormalize(direction);
    if (dir == Vector3(0) || !(maxDistance > 0) || !ShapeAndPose(collider, object, shape, pose)) return false;
    const float length = std::min(maxDistance, 1e6f);
    const btTransform from = ToBt(origin, Quaternion(1, 0, 0, 0));
    const btTransform to = ToBt(origin + dir * length, Quaternion(1, 0, 0, 0));
    ClosestSingleRay callback;
    btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(object), shape, pose, callback);
    if (!callback.hasHit()) return false;
    // The triangle index is -1 because ClosestSingleRay does not record one.
    hit = MakeHit(const_cast<Collider&>(collider),
                  from.getOrigin().lerp(to.getOrigin(), callback.m_closestHitFraction), callback.normal,
                  callback.m_closestHitFraction * length, -1);
    return true;
}

// Returns centre and half size of the box around the shape. A collider that is not attached gives
// a box of zero size at its position.
Bounds PhysicsWorld::ColliderBounds(const Collider& collider) const {
    const btCollisionObject* object = nullptr;
    const btCollisionShape* shape = nullptr;
    btTransform pose;
    if (!ShapeAndPose(collider, object, shape, pose)) return {collider.transform().position(), Vector3(0)};
    btVector3 lo, hi;
    shape->getAabb(pose, lo, hi);
    // Corners at -1 and 3 on an axis give a centre of 1 and a half size of 2.
    return {ToGlm((lo + hi) * 0.5f), ToGlm((hi - lo) * 0.5f)};
}

btCollisionWorld& PhysicsWorld::collisionWorld() const {
    return impl_->bullet;
}

// Repeats the pair filter's rules for a controller's own movement tests: triggers and the
// controller itself do not block, nor do layers or pairs set to be ignored.
bool PhysicsWorld::BlocksController(const CharacterController& controller,
                                    const btCollisionObject& object) const {
    const ObjectEntry* entry = EntryOf(&object);
    if (!entry || entry->trigger || entry->collider == &controller) return false;
    const int layer = controller.gameObject().layer();
    if (!(layerCollides_[layer] & (1u << entry->layer))) return false;
    return !Ignored(controller.instanceId(), entry->id);
}

// Brings a controller's Bullet object to its current transform at once, without waiting for the
// next full sync.
void PhysicsWorld::SyncController(CharacterController& controller) {
    ColliderBinding* binding = controller.binding_;
    if (!binding || controller.world_ != this) return;
    // A changed shape needs a new object. Attach also takes the current pose, so nothing is left
    // to do after it.
    if (controller.shapeKey() != binding->key) {
        impl_->Detach(controller);
        impl_->Attach(controller);
        return;
    }
    binding->object->setWorldTransform(ShapePose(controller));
    impl_->bullet.updateSingleAabb(binding->object.get());
    // Noting the version keeps the next sync from applying the same pose again.
    binding->version = controller.transform().version();
}

}  // namespace platform
