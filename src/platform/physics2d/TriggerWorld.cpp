#include "platform/physics2d/TriggerWorld.h"

// Sections: constants and helpers; the world's state; registration; filing colliders into the
// grid, the always-checked list or the moving list; the step (refresh, pairs, enters, delivery).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace Platform {
namespace {

// A static collider covering more cells than this is checked against every mover instead.
constexpr std::int64_t KMaxCellsPerStatic = 16;
constexpr std::size_t KBucketReserve = 16;  // slots per hashed cell before it grows
// Below this many statics a plain list is as fast as a grid. The grid is first built at the step
// that finds this many, and rebuilt (cell size chosen again) each time their count doubles.
constexpr std::size_t KFirstGridBuild = 32;
constexpr std::size_t KMinBuckets = 64;
// Cells are this many times the median static extent: most statics cover one to four cells.
constexpr float KCellPerMedianExtent = 2.0f;
// Keeps cell coordinates of far-away (or huge) colliders inside int range.
constexpr float KCellLimit = 1 << 22;
constexpr std::size_t KReservedPairs = 256;
// From this many listed statics on, they are filed once more in a coarse grid of their own.
constexpr std::size_t KCoarseGridFrom = 16;
// From this many movers on, they meet each other by a sweep along x instead of all against all.
constexpr std::size_t KSweepFrom = 8;
constexpr std::size_t KReservedMovers = 64;
constexpr std::uint32_t KNoSlot = UINT32_MAX;

enum class Kind : std::uint8_t {
    Unfiled,
    Gridded,  // static, in the grid's buckets
    Listed,   // static, checked by every mover: too large for the grid, or no grid yet
    Moving,
};

// A slot filed in a hashed cell, with the cell it is filed for: the cells that share a bucket
// are told apart without looking at the slot itself (a far one's slot is a cache miss).
struct CellEntry {
    std::uint32_t slot;
    int x, y;
};

struct CellRange {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    std::int64_t Count() const { return std::int64_t{x1 - x0 + 1} * (y1 - y0 + 1); }
    bool operator==(const CellRange&) const = default;
};

bool IsFinite(const Rect& r) {
    return std::isfinite(r.min.x) && std::isfinite(r.min.y) && std::isfinite(r.max.x) && std::isfinite(r.max.y);
}

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t{a} << 32) | b;
}
std::uint32_t FirstOf(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
std::uint32_t SecondOf(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

// The object whose enabled body moves `object`'s colliders, or nullptr: static.
const SceneObject* FindBody(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const auto* body = o->GetComponent<Rigidbody2D>(); body && body->isActiveAndEnabled()) return o;
    return nullptr;
}

CellRange CellsIn(const Rect& r, float inverseCellSize) {
    // The floor of v / cell, kept within the limit; inside it, truncating and stepping down once
    // is the floor, and much cheaper than std::floor where the CPU has no rounding instruction.
    auto cell = [inverseCellSize](float v) {
        const float f = v * inverseCellSize;
        if (f <= -KCellLimit) return static_cast<int>(-KCellLimit);
        if (f >= KCellLimit) return static_cast<int>(KCellLimit);
        const int truncated = static_cast<int>(f);
        return static_cast<float>(truncated) > f ? truncated - 1 : truncated;
    };
    return {cell(r.min.x), cell(r.min.y), cell(r.max.x), cell(r.max.y)};
}

std::size_t BucketIndex(int x, int y, std::size_t mask) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    h ^= h >> 15;
    return h & mask;
}

// The middle of the non-empty extents; `extents` is reordered.
std::optional<float> MedianExtent(std::vector<float>& extents) {
    if (extents.empty()) return std::nullopt;
    auto middle = extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2);
    std::nth_element(extents.begin(), middle, extents.end());
    return *middle;
}

}  // namespace

struct TriggerWorld::State final : TransformObserver {
    explicit State(TriggerWorld& owner) : world(owner) {}

    struct Slot {
        Collider2D* collider = nullptr;  // nullptr: a free slot
        const SceneObject* body = nullptr;  // nullptr: static
        Rect bounds{};
        CellRange cells{};
        std::uint32_t queryStamp = 0;
        std::uint32_t listIndex = 0;  // where a listed or moving slot sits in its list
        Kind kind = Kind::Unfiled;
    };
    // A watched transform's key is the slot of one of its colliders; the others follow by
    // `nextOnTransform`.
    struct Watch {
        const Transform* transform = nullptr;  // nullptr: a free slot
        bool queued = false;                   // in `pending`: re-examine at the next step
        std::uint32_t nextOnTransform = KNoSlot;
    };
    struct Enter {
        Collider2D* a;
        Collider2D* b;
        HandleId registrationA, registrationB;  // a side registered again since is not told
    };

    TriggerWorld& world;
    std::vector<Slot> slots;
    std::vector<Watch> watches;  // by slot
    HandleTable<Collider2D*> registrations;  // by slot
    std::vector<std::uint32_t> movers;
    std::vector<std::uint32_t> listed;
    // The listed statics' bounds, in their order: every mover checks them all each step, and a
    // tight walk over the boxes alone passes over the far ones quickly.
    std::vector<Rect> listedBounds;
    std::vector<std::vector<CellEntry>> buckets;  // hashed cells -> gridded slots
    std::size_t bucketMask = 0;
    std::size_t staticCount = 0;  // gridded + listed
    std::size_t griddedCount = 0;
    std::size_t nextGridBuild = KFirstGridBuild;
    std::size_t expectedStatics = 0;  // more statics to size the grid's table for (ExpectStatics)
    float inverseCellSize = 0;  // 0: no grid yet
    std::uint32_t queryStamp = 0;
    bool delivering = false;

    std::vector<std::uint64_t> contacts;  // pairs overlapping after the last step, sorted
    std::vector<std::uint64_t> found;     // this step's pairs
    std::vector<Enter> enters;
    std::vector<std::uint32_t> pending;  // slots queued since the last step, by moves and changes
    std::vector<std::uint32_t> changed;
    std::vector<Collider2D*> subtree;
    std::vector<float> extents;
    // The listed statics filed again in a coarser grid of their own, once there are enough of them
    // that every mover checking every one costs more (the long light zones of a large world). It
    // is re-filed when the list changes; the few too large even for it are checked by every mover.
    struct CoarseGrid {
        std::vector<std::vector<CellEntry>> buckets;
        std::size_t mask = 0;
        float inverseCellSize = 0;  // 0: not in use, the list is walked
        std::vector<std::uint32_t> unfiled;
        bool stale = true;
    } coarse;
    std::vector<std::uint32_t> sweep;  // the movers, by the left edge of their bounds

    // --- registration -------------------------------------------------------------------------

    HandleId Register(Collider2D& collider) {
        const HandleId registration = registrations.Add(&collider);
        if (registration.index == slots.size()) {
            slots.emplace_back();
            watches.emplace_back();
        }
        return registration;
    }

    void AddToList(std::vector<std::uint32_t>& list, std::uint32_t s) {
        slots[s].listIndex = static_cast<std::uint32_t>(list.size());
        list.push_back(s);
    }
    void RemoveFromList(std::vector<std::uint32_t>& list, std::uint32_t s) {
        const std::uint32_t last = list.back();
        list[slots[s].listIndex] = last;
        slots[last].listIndex = slots[s].listIndex;
        list.pop_back();
    }

    void ForgetContacts(std::uint32_t s) {
        std::erase_if(contacts, [s](std::uint64_t key) { return FirstOf(key) == s || SecondOf(key) == s; });
    }

    // --- filing ---------------------------------------------------------------------------------

    CellRange CellsOf(const Rect& r) const { return CellsIn(r, inverseCellSize); }

    std::vector<CellEntry>& BucketOf(int x, int y) { return buckets[BucketIndex(x, y, bucketMask)]; }

    Kind StaticKindFor(const Slot& slot, CellRange& cells) const {
        if (inverseCellSize == 0 || !IsFinite(slot.bounds)) return Kind::Listed;
        cells = CellsOf(slot.bounds);
        return cells.Count() > KMaxCellsPerStatic ? Kind::Listed : Kind::Gridded;
    }

    void Unfile(std::uint32_t s) {
        Slot& slot = slots[s];
        switch (slot.kind) {
            case Kind::Unfiled: return;
            case Kind::Moving: RemoveFromList(movers, s); break;
            case Kind::Listed:
                coarse.stale = true;
                listedBounds[slot.listIndex] = listedBounds.back();
                listedBounds.pop_back();
                RemoveFromList(listed, s);
                --staticCount;
                break;
            case Kind::Gridded:
                for (int y = slot.cells.y0; y <= slot.cells.y1; ++y)
                    for (int x = slot.cells.x0; x <= slot.cells.x1; ++x) {
                        auto& bucket = BucketOf(x, y);
                        auto it = std::find_if(bucket.begin(), bucket.end(), [s](const CellEntry& e) { return e.slot == s; });
                        *it = bucket.back();
                        bucket.pop_back();
                    }
                --staticCount;
                --griddedCount;
                break;
        }
        slot.kind = Kind::Unfiled;
    }

    void FileStatic(std::uint32_t s) {
        Slot& slot = slots[s];
        CellRange cells;
        slot.kind = StaticKindFor(slot, cells);
        if (slot.kind == Kind::Listed) {
            coarse.stale = true;
            AddToList(listed, s);
            listedBounds.push_back(slot.bounds);
        } else {
            slot.cells = cells;
            for (int y = cells.y0; y <= cells.y1; ++y)
                for (int x = cells.x0; x <= cells.x1; ++x) BucketOf(x, y).push_back({s, x, y});
            ++griddedCount;
        }
        ++staticCount;
    }

    // Re-chooses the cell size from the statics there are now and files them again.
    void RebuildGrid() {
        extents.clear();
        for (const Slot& slot : slots)
            if ((slot.kind == Kind::Gridded || slot.kind == Kind::Listed) && IsFinite(slot.bounds)) {
                const Vec2 size = slot.bounds.Size();
                if (const float extent = std::max(size.x, size.y); extent > 0) extents.push_back(extent);
            }
        float cellSize = inverseCellSize > 0 ? 1.0f / inverseCellSize : 1.0f;
        if (const std::optional<float> median = MedianExtent(extents)) cellSize = *median * KCellPerMedianExtent;
        inverseCellSize = 1.0f / cellSize;

        std::size_t bucketCount = KMinBuckets;
        while (bucketCount < 2 * std::max(staticCount, expectedStatics)) bucketCount *= 2;
        for (auto& bucket : buckets) bucket.clear();
        buckets.resize(std::max(buckets.size(), bucketCount));
        // Pooled points hop between cells all game long: room up front keeps those hops from allocating.
        for (auto& bucket : buckets) bucket.reserve(KBucketReserve);
        bucketMask = buckets.size() - 1;

        listed.clear();
        listedBounds.clear();
        staticCount = 0;
        griddedCount = 0;
        for (std::uint32_t s = 0; s < slots.size(); ++s)
            if (slots[s].kind == Kind::Gridded || slots[s].kind == Kind::Listed) FileStatic(s);
        nextGridBuild = 2 * staticCount;
    }

    // Takes the collider's placement, kind and body afresh and files it where it now belongs.
    void Refresh(std::uint32_t s) {
        Slot& slot = slots[s];
        Watch& watch = watches[s];
        watch.queued = false;
        const Collider2D& collider = *slot.collider;
        slot.bounds = collider.worldShape().bounds;
        slot.body = FindBody(collider.gameObject());
        if (slot.body) {
            if (slot.kind == Kind::Moving) return;
            Unfile(s);
            slot.kind = Kind::Moving;
            AddToList(movers, s);
            return;
        }
        if (slot.kind == Kind::Gridded || slot.kind == Kind::Listed) {
            CellRange cells;
            const Kind kind = StaticKindFor(slot, cells);
            if (kind == Kind::Listed && slot.kind == Kind::Listed) {
                coarse.stale = true;
                listedBounds[slot.listIndex] = slot.bounds;
                return;
            }
            if (kind == slot.kind && cells == slot.cells) return;
        }
        Unfile(s);
        FileStatic(s);
    }

    // --- the step -------------------------------------------------------------------------------

    void Consider(std::uint32_t a, std::uint32_t b) {
        const Slot& sa = slots[a];
        const Slot& sb = slots[b];
        if (!sa.bounds.Overlaps(sb.bounds)) return;
        if (sa.body && sa.body == sb.body) return;
        if (!sa.collider->isTrigger() && !sb.collider->isTrigger()) return;
        if (sa.collider->Overlaps(*sb.collider)) found.push_back(PairKey(a, b));
    }

    void QueryStatics(std::uint32_t m) {
        if (++queryStamp == 0) {
            for (Slot& slot : slots) slot.queryStamp = 0;
            queryStamp = 1;
        }
        const Rect& bounds = slots[m].bounds;
        if (griddedCount > 0 && IsFinite(bounds)) {
            const CellRange cells = CellsOf(bounds);
            if (cells.Count() > static_cast<std::int64_t>(buckets.size())) {
                // A mover larger than the whole table: every gridded static, once each.
                for (std::uint32_t s = 0; s < slots.size(); ++s)
                    if (slots[s].kind == Kind::Gridded) Consider(m, s);
            } else {
                for (int y = cells.y0; y <= cells.y1; ++y)
                    for (int x = cells.x0; x <= cells.x1; ++x)
                        for (const CellEntry& entry : BucketOf(x, y)) {
                            if (entry.x != x || entry.y != y) continue;
                            const std::uint32_t s = entry.slot;
                            if (slots[s].queryStamp == queryStamp) continue;
                            slots[s].queryStamp = queryStamp;
                            Consider(m, s);
                        }
            }
        }
        QueryListed(m, bounds);
    }

    void RebuildCoarseGrid() {
        coarse.stale = false;
        coarse.inverseCellSize = 0;
        coarse.unfiled.clear();
        for (auto& bucket : coarse.buckets) bucket.clear();
        if (listed.size() < KCoarseGridFrom) return;
        extents.clear();
        for (const Rect& bounds : listedBounds)
            if (IsFinite(bounds))
                if (const float extent = std::max(bounds.Size().x, bounds.Size().y); extent > 0) extents.push_back(extent);
        const std::optional<float> median = MedianExtent(extents);
        if (!median) return;
        coarse.inverseCellSize = 1.0f / (*median * KCellPerMedianExtent);
        std::size_t bucketCount = KMinBuckets;
        while (bucketCount < 2 * listed.size()) bucketCount *= 2;
        // Grown only: filing the same statics again (a rebuild of the fine grid) allocates nothing.
        if (coarse.buckets.size() < bucketCount) coarse.buckets.resize(bucketCount);
        coarse.mask = coarse.buckets.size() - 1;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const Rect& bounds = listedBounds[i];
            const CellRange cells = IsFinite(bounds) ? CellsIn(bounds, coarse.inverseCellSize) : CellRange{};
            if (!IsFinite(bounds) || cells.Count() > KMaxCellsPerStatic) {
                coarse.unfiled.push_back(listed[i]);
                continue;
            }
            for (int y = cells.y0; y <= cells.y1; ++y)
                for (int x = cells.x0; x <= cells.x1; ++x)
                    coarse.buckets[BucketIndex(x, y, coarse.mask)].push_back({listed[i], x, y});
        }
    }

    void QueryListed(std::uint32_t m, const Rect& bounds) {
        const CellRange cells = coarse.inverseCellSize > 0 && IsFinite(bounds) ? CellsIn(bounds, coarse.inverseCellSize) : CellRange{};
        if (coarse.inverseCellSize == 0 || !IsFinite(bounds) || cells.Count() > static_cast<std::int64_t>(coarse.buckets.size())) {
            for (std::size_t i = 0; i < listed.size(); ++i)
                if (bounds.Overlaps(listedBounds[i])) Consider(m, listed[i]);
            return;
        }
        for (int y = cells.y0; y <= cells.y1; ++y)
            for (int x = cells.x0; x <= cells.x1; ++x)
                for (const CellEntry& entry : coarse.buckets[BucketIndex(x, y, coarse.mask)]) {
                    if (entry.x != x || entry.y != y) continue;
                    const std::uint32_t s = entry.slot;
                    if (slots[s].queryStamp == queryStamp) continue;
                    slots[s].queryStamp = queryStamp;
                    Consider(m, s);
                }
        for (const std::uint32_t s : coarse.unfiled) Consider(m, s);
    }

    // Each pair of movers whose bounds meet, once: all against all while they are few, else a
    // sweep over them in order of their left edges.
    void PairMovers() {
        const auto finite = [this](std::uint32_t s) { return IsFinite(slots[s].bounds); };
        if (movers.size() < KSweepFrom || !std::all_of(movers.begin(), movers.end(), finite)) {
            for (std::size_t i = 0; i < movers.size(); ++i)
                for (std::size_t j = i + 1; j < movers.size(); ++j) Consider(movers[i], movers[j]);
            return;
        }
        sweep.assign(movers.begin(), movers.end());
        std::sort(sweep.begin(), sweep.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return slots[a].bounds.min.x < slots[b].bounds.min.x; });
        for (std::size_t i = 0; i < sweep.size(); ++i) {
            const float right = slots[sweep[i]].bounds.max.x;
            for (std::size_t j = i + 1; j < sweep.size() && slots[sweep[j]].bounds.min.x <= right; ++j) Consider(sweep[i], sweep[j]);
        }
    }

    void Queue(std::uint32_t s) {
        Watch& watch = watches[s];
        if (watch.queued) return;
        watch.queued = true;
        pending.push_back(s);
    }

    // A moved object's colliders: reading their shape in Refresh is what arms the next notice.
    void OnTransformMoved(Transform& transform) override {
        for (std::uint32_t s = transform.observerKey(); s != KNoSlot; s = watches[s].nextOnTransform) Queue(s);
    }

    void StartWatching(Transform& transform, std::uint32_t s) {
        watches[s] = {&transform, false, transform.observer() == this ? transform.observerKey() : KNoSlot};
        transform.SetObserver(this, s);
    }

    void StopWatching(Transform& transform, std::uint32_t s) {
        if (transform.observer() != this) return;
        const std::uint32_t next = watches[s].nextOnTransform;
        if (transform.observerKey() == s) {
            if (next == KNoSlot) transform.SetObserver(nullptr);
            else transform.SetObserver(this, next);
            return;
        }
        for (std::uint32_t at = transform.observerKey(); at != KNoSlot; at = watches[at].nextOnTransform)
            if (watches[at].nextOnTransform == s) {
                watches[at].nextOnTransform = next;
                return;
            }
    }

    void RefreshChanged() {
        // Slot order, as a scan of every slot would meet them; a slot freed or refreshed since it
        // was queued is no longer queued.
        changed.clear();
        changed.swap(pending);
        std::sort(changed.begin(), changed.end());
        for (const std::uint32_t s : changed)
            if (watches[s].transform && watches[s].queued) Refresh(s);
        // Colliders usually get their real shape just after they are added: size the grid now.
        if (staticCount >= nextGridBuild) RebuildGrid();
    }

    void FindPairs() {
        found.clear();
        if (coarse.stale) RebuildCoarseGrid();
        for (const std::uint32_t m : movers) QueryStatics(m);
        PairMovers();
        // Sorted, the pairs and so the enters come in the same order however they were found.
        std::sort(found.begin(), found.end());
    }

    // Pairs found now that were not overlapping after the last step.
    void CollectEnters() {
        enters.clear();
        auto previous = contacts.begin();
        for (const std::uint64_t key : found) {
            while (previous != contacts.end() && *previous < key) ++previous;
            if (previous != contacts.end() && *previous == key) continue;
            Collider2D* a = slots[FirstOf(key)].collider;
            Collider2D* b = slots[SecondOf(key)].collider;
            enters.push_back({a, b, a->registration_, b->registration_});
        }
        contacts.swap(found);
    }

    // Objects freed by a callback stay allocated until the end of the frame, so `other` is safe
    // to hand out even when a callback already deactivated or destroyed it.
    static void Deliver(Collider2D& receiver, HandleId registration, Collider2D& other) {
        SceneObject& object = receiver.gameObject();
        const std::size_t count = object.components().size();  // components added now wait
        for (std::size_t i = 0; i < count; ++i) {
            if (receiver.registration_ != registration || !object.activeInHierarchy()) return;
            Component& component = *object.components()[i];
            if (!component.IsDestroyed()) component.OnTriggerEnter2D(other);
        }
    }

    void DeliverEnters() {
        delivering = true;
        for (const Enter& enter : enters) {
            Deliver(*enter.a, enter.registrationA, *enter.b);
            Deliver(*enter.b, enter.registrationB, *enter.a);
        }
        delivering = false;
    }
};

TriggerWorld::TriggerWorld() : state_(std::make_unique<State>(*this)) {
    // Room for a busy step from the start, so the step's buffers rarely grow during play.
    for (auto* pairs : {&state_->contacts, &state_->found}) pairs->reserve(KReservedPairs);
    state_->enters.reserve(KReservedPairs);
    state_->changed.reserve(KReservedPairs);
    state_->pending.reserve(KReservedPairs);
    state_->sweep.reserve(KReservedMovers);
}

void TriggerWorld::ExpectStatics(std::size_t count) {
    State& st = *state_;
    const std::size_t slots = st.slots.size() + count;
    st.slots.reserve(slots);
    st.watches.reserve(slots);
    st.registrations.Reserve(slots);
    st.extents.reserve(slots);
    st.expectedStatics = std::max(st.expectedStatics, st.staticCount + count);
    if (st.inverseCellSize > 0) st.RebuildGrid();  // the table is sized now, not when they come
}

TriggerWorld::~TriggerWorld() {
    for (State::Slot& slot : state_->slots)
        if (slot.collider) {
            Transform& transform = slot.collider->gameObject().transform();
            if (transform.observer() == state_.get()) transform.SetObserver(nullptr);
            slot.collider->registeredIn_ = nullptr;
            slot.collider->registration_ = {};
        }
}

void TriggerWorld::Add(Collider2D& collider) {
    if (collider.registeredIn_ == this) return;
    if (collider.registeredIn_) collider.registeredIn_->Remove(collider);
    State& st = *state_;
    const HandleId registration = st.Register(collider);
    const std::uint32_t s = registration.index;
    State::Slot& slot = st.slots[s];
    slot = {};
    slot.collider = &collider;
    st.StartWatching(collider.gameObject().transform(), s);
    collider.registeredIn_ = this;
    collider.registration_ = registration;
    st.Refresh(s);
}

void TriggerWorld::Remove(Collider2D& collider) {
    if (collider.registeredIn_ != this) return;
    State& st = *state_;
    const std::uint32_t s = collider.registration_.index;
    st.Unfile(s);
    st.ForgetContacts(s);
    // The object's other colliders, if any are still here, keep the transform watched.
    st.StopWatching(collider.gameObject().transform(), s);
    st.slots[s] = {};
    st.watches[s] = {};
    st.registrations.Release(collider.registration_);
    collider.registeredIn_ = nullptr;
    collider.registration_ = {};
}

void TriggerWorld::OnBodyChanged(SceneObject& object) {
    State& st = *state_;
    st.subtree.clear();
    object.GetComponentsInChildren(st.subtree);
    for (Collider2D* collider : st.subtree)
        if (collider->registeredIn_ == this) st.Queue(collider->registration_.index);
}

void TriggerWorld::OnShapeChanged(Collider2D& collider) {
    if (collider.registeredIn_ == this) state_->Queue(collider.registration_.index);
}

void TriggerWorld::Step() {
    State& st = *state_;
    if (st.delivering) return;  // a callback stepping the world again would see half a step
    st.RefreshChanged();
    st.FindPairs();
    st.CollectEnters();
    st.DeliverEnters();
}

}  // namespace Platform
