/*
 * Builds, copies, re-types and tears down instances, and keeps what points at them in step: the id
 * table, the objects' instance lists, the collision index and the active lists. Setters that alter
 * the sprite, mask, scale or angle don't compute a new bounding box; they flag it as dirty and
 * tell the collision tracker. A change of object or of activation takes effect on the instance at
 * once and queues it, while its move between lists comes later, for a changed object through
 * RelinkObjectTypes. Teardown unlinks the instance before its memory goes, either in PreFree or,
 * when that has not run, in the destructor; m_bUnlinked tells the two apart.
 */
#include "runner/object/instance.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/gc_generations.h"
#include "runner/core/output_value.h"
#include "runner/core/runner_state.h"
#include "runner/core/statics.h"
#include "runner/core/variable_registry.h"
#include "runner/core/write_barrier.h"
#include "runner/object/active_lists.h"
#include "runner/object/collision_tracker.h"
#include "runner/object/instance_queue.h"
#include "runner/object/object_definition.h"
#include "runner/object/physics_hooks.h"
#include "runner/object/room.h"
#include "runner/platform/bucket.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/sequence/sequence.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_table.h"

// Buckets the id table starts with. Ids are handed out in rising order, so id AND mask spreads
// them evenly; the table doubles its buckets as rooms grow, so that a look-up by id walks about two
// nodes however many instances there are (a room of 100,000 would make fixed 4096 chains 25 long).
constexpr int32_t kInstanceIdTableBuckets = 4096;
Hash<CInstance> CInstance::ms_ID2Instance(kInstanceIdTableBuckets, Hash<CInstance>::Growth::Doubling);
// The constructor stamps this value into the new instance and does not advance it.
int64_t CInstance::ms_CurrentCreateCounter = 0;
int32_t CInstance::ms_markedCount = 0;
int32_t CInstance::ms_provisionallyDeadCount = 0;
bool CInstance::ms_mayMove = true;
InstanceState g_Instance;

// Rooms make and free instances by the thousand: an instance of at most 512 bytes is a cell of
// the memory manager's largest small size class, with no heap-block header or registry entry.
static_assert(sizeof(CInstance) <= 512, "an instance no longer fits a 512-byte cell");
// Cells are aligned to their size, so an offset within the instance is its place within a cache
// line: the fields the frame's passes read start a line and fit in it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CInstance, m_CreateCounter) % 64 == 0 &&
                  offsetof(CInstance, i_imagespeed) + sizeof(float) <=
                      offsetof(CInstance, m_CreateCounter) + 64,
              "the fields every frame pass reads no longer share one cache line (see CInstance)");
#pragma GCC diagnostic pop

namespace {

constexpr const char kInstancePrototypeClass[] = "[[Instance]]";

// Exact comparisons: a scale of 1.001 or an alpha of 0.99 is already not simple.
bool IsSimpleTransform(const CInstance* instance) {
    return instance->i_imagescalex == 1.0f && instance->i_imagescaley == 1.0f &&
           instance->i_imageangle == 0.0f && instance->i_imageblend == 0xFFFFFF &&
           instance->i_imagealpha == 1.0f;
}

// Works the flag out again from all five values, so setting one scale back to 1 restores it only
// when the other values are at their defaults too. The bounding box is marked dirty in both cases.
void UpdateTransformFlags(CInstance* instance) {
    if (IsSimpleTransform(instance)) {
        instance->m_Instflags |= INSTANCE_SIMPLE_TRANSFORM | INSTANCE_BBOX_DIRTY;
    } else {
        instance->m_Instflags = (instance->m_Instflags & ~INSTANCE_SIMPLE_TRANSFORM) | INSTANCE_BBOX_DIRTY;
    }
    CollisionMarkDirty(instance);
}

// A non-solid instance leaves the spatial index unless its object takes part in collisions.
void RemoveFromIndexUnlessCollidable(CInstance* instance, const CObjectKF* object) {
    // With fastAddAll set, instances stay in the index whatever their object's flags say.
    if (g_CollisionTracking.fastAddAll) return;
    if ((object->m_Flags & (OBJECT_FLAG_HAS_COLLISION_EVENTS | OBJECT_FLAG_QUERIED)) != 0) return;
    CollisionRemove(instance);
}

// Visible and persistent replaced by the object's.
void CopyVisibility(CInstance* instance, const CObjectKF* object) {
    // Both bits are cleared first, so an object without a flag also turns it off on an instance
    // that had it.
    uint32_t flags = instance->m_Instflags & ~(INSTANCE_VISIBLE | INSTANCE_PERSISTENT);
    if ((object->m_Flags & OBJECT_FLAG_VISIBLE) != 0) flags |= INSTANCE_VISIBLE;
    if ((object->m_Flags & OBJECT_FLAG_PERSISTENT) != 0) flags |= INSTANCE_PERSISTENT;
    instance->m_Instflags = flags;
}

// A change of the activation bits makes both cached activation lists stale.
void MarkActivationListsDirty(uint32_t before, uint32_t after) {
    // Compares the flag words from before and after the change; an instance that was already in
    // the wanted state leaves the cached lists valid.
    if (after == before) return;
    g_InstanceQueue.deactiveListDirty = true;
    g_InstanceQueue.activeListDirty = true;
}

// The keyframes of the sprite-frames track of a sprite built on a sequence, or null when it has
// none or no keys.
const IKeyframeStore* FrameKeysOf(int32_t spriteIndex) {
    const CSequenceSpriteFramesTrack* track = Sequence_FrameTrack(Sprite_Sequence(Sprite_Data(spriteIndex)));
    const IKeyframeStore* store = track != nullptr ? track->getKeyframeStore() : nullptr;
    return store != nullptr && store->getKeyframeCount() > 0 ? store : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction and release

CInstance::CInstance(float x, float y, int32_t id, int32_t objectIndex, bool addToObject)
    : ZVObjectBase(g_ObjectBase.instanceVariables > 0 ? g_ObjectBase.instanceVariables : 0, VALUE_UNSET),
      i_id(id),
      m_CreateCounter(ms_CurrentCreateCounter) {
    // The base constructor ran first, so the kind is set here before anything below looks at it.
    m_kind = OBJECT_KIND_INSTANCE;
    TakeSlot();
    // The first instance built makes the prototype and later ones share it.
    // FINALIZE_Instance_Class resets the pointer, so an instance built after that would make a new
    // one.
    if (g_Instance.instancePrototype == nullptr)
        g_Instance.instancePrototype = Code_CreateStatic(kInstancePrototypeClass);
    m_pPrototype = g_Instance.instancePrototype;
    DeterminePotentialRoot(this, m_pPrototype);
    // -1 is also what GetTimer answers for an alarm index that does not exist.
    for (int32_t& timer : i_timer) timer = -1;
    // Takes mask, depth, flags and sprite from the object. When the index names no object, the
    // instance keeps its initial values and belongs to no list.
    SetObjectIndex(objectIndex, addToObject);
    i_x = i_xstart = i_xprevious = x;
    i_y = i_ystart = i_yprevious = y;
}

void* CInstance::operator new(size_t size) {
    void* block = MemoryManager::Alloc(size, "Instance", __LINE__, false);
    // The constructor must not run on a null block, so a failed allocation becomes an exception.
    if (block == nullptr) throw std::bad_alloc();
    // A room makes its instances one after another: the next one's memory is fetched while this
    // one is built.
    MemoryManager::FetchNext(size);
    // When the fill is switched on, a field that no constructor sets holds the fill byte rather
    // than what the cell's last user left there.
    if (kFreshCellFill) memset(block, kFreshCellByte, size);
    return block;
}

// Must stay paired with operator new above: the block came from the memory manager, not from the
// global heap functions.
void CInstance::operator delete(void* block) {
    MemoryManager::Free(block);
}

CInstance* CInstance::Alloc(float x, float y, int32_t id, int32_t objectIndex, bool addToObject) {
    return new CInstance(x, y, id, objectIndex, addToObject);
}

CInstance::~CInstance() {
    // Skipped after PreFree, which has already taken the instance off its lists. A plain delete
    // without PreFree does that work here.
    if (!m_bUnlinked) DisconnectFromLists();
    // Does nothing when PreFree has already destroyed the body, since the pointer is null by then.
    DestroyPhysicsBody();
    delete m_pPathAndTimeline;
    m_pPathAndTimeline = nullptr;
    delete m_pSkeletonAnimation;
    m_pSkeletonAnimation = nullptr;
    // Only the pointer is dropped. The sequence instance is not deleted with this one; Mark4GC
    // reports it to the collector as a reference.
    m_pSequenceInstance = nullptr;
    if (m_slot >= 0) ReleaseSlot();
}

void CInstance::PreFree() {
    // An instance the collector frees is looked up by id no more (a room leaves an instance in
    // the table only while it holds it, but a full collection at the end frees those too).
    for (HashNode<CInstance>* node = ms_ID2Instance.BucketOf(i_id).m_pFirst; node != nullptr;
         node = node->m_pNext) {
        // Compares the pointer and not the id, because another instance may carry the same id
        // (Assign copies it). The loop ends at once, as the deleted node can't be used to step on.
        if (node->m_pObj == this) {
            ms_ID2Instance.DeleteNode(node, eDelete_None);
            break;
        }
    }
    RemoveFromActiveLists(this);
    DestroyPhysicsBody();
    CollisionRemove(this);
    LeaveObjectLists();
    delete m_pSkeletonAnimation;
    m_pSkeletonAnimation = nullptr;
    ZVObjectBase::PreFree();  // clears the weak references that point here
    // Tells the destructor that the lists are done with. The path and timeline data is still there
    // and is freed by the destructor.
    m_bUnlinked = true;
}

// The variables are released while the object is still whole; after the delete nothing of this
// instance may be touched.
void CInstance::Free(bool keepSmallMap) {
    FreeVars(this, keepSmallMap, nullptr);
    delete this;
}

// The same as Free, except that the variables are released through the given collector context.
void CInstance::ThreadFree(bool keepSmallMap, GCContext* context) {
    FreeVars(this, keepSmallMap, context);
    delete this;
}

bool CInstance::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    bool marked = ZVObjectBase::Mark4GC(bitmap, slotCount);
    // Without this reference the collector could free the sequence instance while
    // m_pSequenceInstance still points at it.
    if (marked && m_pSequenceInstance != nullptr) AddGCRefObj(m_pSequenceInstance, false, this);
    return marked;
}

void FINALIZE_Instance_Class() {
    // Deletes the instances still in the table. The removals elsewhere pass eDelete_None and take
    // out just the node, leaving the instance alive.
    CInstance::ms_ID2Instance.Clear(eDelete_Delete);
    // The prototype is a global object: the collection at the end has freed it (or will).
    g_Instance.instancePrototype = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Identity and object

void CInstance::SetID(int32_t id, bool updateTable) {
    // The table is searched by the old id, so the node has to go before i_id changes. With 4096
    // buckets, id 100001 sits in bucket 1697 and id 100002 in 1698: a search by the new id would
    // miss the old node. With updateTable false the table is left as it was.
    if (updateTable) {
        for (HashNode<CInstance>* node = ms_ID2Instance.BucketOf(i_id).m_pFirst; node != nullptr;
             node = node->m_pNext) {
            if (node->m_ID == i_id && node->m_pObj == this) {
                ms_ID2Instance.DeleteNode(node, eDelete_None);
                break;
            }
        }
    }
    i_id = id;
    if (updateTable) ms_ID2Instance.Insert(id, this);
}

// What an instance takes from its (new) object: solidity, which decides its place in the
// collision index, its visibility and its sprite.
static void TakeSolidityAndLooks(CInstance* instance, CObjectKF* object) {
    if ((object->m_Flags & OBJECT_FLAG_SOLID) != 0) {
        instance->m_Instflags |= INSTANCE_SOLID | INSTANCE_BBOX_DIRTY;
        CollisionMarkDirty(instance);
    } else {
        // Losing solidity may also take the instance out of the collision index, unless its object
        // has collision events or is queried.
        instance->m_Instflags &= ~INSTANCE_SOLID;
        RemoveFromIndexUnlessCollidable(instance, object);
    }
    CopyVisibility(instance, object);
    // Also restarts the animation when the current frame does not exist in the new sprite; an
    // unchanged sprite returns early and keeps its frame.
    instance->SetSpriteIndex(object->m_nSpriteIndex);
}

void CInstance::SetObjectIndex(int32_t objectIndex, bool addToObject) {
    i_objectindex = objectIndex;
    // The old object has to let go before m_pObject is replaced; afterwards nothing here would
    // know whose list holds the instance.
    if (m_pObject != nullptr) {
        m_pObject->RemoveInstance(this);
        m_pObject = nullptr;
    }
    if (i_objectindex == -1) i_objectindex = 0;  // the look-up below still uses -1

    CObjectKF* object = Object_Data(objectIndex);
    // An unknown object leaves m_pObject null and the mask, depth, sprite and flags as they were.
    if (object == nullptr) return;
    m_pObject = object;
    // With addToObject false the instance knows its object, but the object's list does not hold
    // it.
    if (addToObject) object->AddInstance(this);

    i_maskindex = object->m_nMaskIndex;
    i_depth = static_cast<float>(object->m_nDepth);
    TakeSolidityAndLooks(this, object);
    m_Instflags &= ~INSTANCE_MANAGED;
    if ((object->m_Flags & OBJECT_FLAG_MANAGED) != 0) m_Instflags |= INSTANCE_MANAGED;
    // Needed even after the sprite was set: SetSpriteIndex returns early on an equal sprite, while
    // the mask may have changed above.
    m_Instflags |= INSTANCE_BBOX_DIRTY;
    CollisionMarkDirty(this);
}

void CInstance::ChangeObjectIndex(int32_t objectIndex) {
    // Queued for the later relink. Until then the instance stays on its old object's list although
    // m_pObject already names the new one.
    g_InstanceChangeArray.AppendUnique(this);
    i_objectindex = objectIndex;
    m_Instflags |= INSTANCE_OBJECT_CHANGED;
    // Keeps the first old object only. After changes from A to B to C before a relink, A's list is
    // still the one holding the instance, so A must not be overwritten by B.
    if (m_pOldObject == nullptr) m_pOldObject = m_pObject;

    CObjectKF* object = Object_Data(objectIndex);
    m_pObject = object;
    // An unknown object leaves the instance queued with a null m_pObject; the relink then takes it
    // off the old list and adds it to none.
    if (object == nullptr) return;

    i_maskindex = object->m_nMaskIndex;
    // In the new runtime the instance keeps its own depth through a change of object, so it isn't
    // queued for a depth change below either.
    if (!g_RunnerState.newRuntime) i_depth = static_cast<float>(object->m_nDepth);
    TakeSolidityAndLooks(this, object);
    if (!g_RunnerState.newRuntime) g_InstanceChangeDepth.AppendUnique(this);

    // The old body goes before a new one is made. This comes after the sprite was taken, because
    // CreatePhysicsBody refuses an instance whose sprite does not exist.
    if (m_pPhysicsObject != nullptr) DestroyPhysicsBody();
    if (object->m_bUsesPhysics) CreatePhysicsBody(g_RunnerState.runRoom);

    m_Instflags |= INSTANCE_BBOX_DIRTY;
    CollisionMarkDirty(this);
}

// Second half of ChangeObjectIndex: moves the instance from the list of the object it had to that
// of the one it has now, then sorts it afresh into the room.
void CInstance::RelinkObjectTypes() {
    if (m_pOldObject != nullptr) m_pOldObject->RemoveInstance(this);
    m_pOldObject = nullptr;
    // A deactivated instance joins its object's lists when the room activates it again.
    bool onDeactivatedList = (m_Instflags & INSTANCE_ON_DEACTIVATED_LIST) != 0;
    if (m_pObject != nullptr && !onDeactivatedList) m_pObject->AddInstance(this);

    if ((m_Instflags & INSTANCE_DEACTIVATED) != 0 || onDeactivatedList || g_RunnerState.runRoom == nullptr)
        return;
    // Taken out and inserted again, since its place in the room's order depends on a depth that
    // may have changed.
    g_RunnerState.runRoom->UnlinkActive(this);
    g_RunnerState.runRoom->InsertByDepth(this);
}

// ---------------------------------------------------------------------------------------------
// Activation

void CInstance::Activate() {
    // Only an instance already moved to the deactivated list needs a move back. One deactivated
    // and activated again before that move just gets its flag back.
    if ((m_Instflags & INSTANCE_ON_DEACTIVATED_LIST) != 0) g_InstanceActivateDeactive.AppendUnique(this);
    uint32_t before = m_Instflags;
    // Tested before the flag is cleared; activating an instance that was active leaves the
    // collision tracker alone.
    if ((before & INSTANCE_DEACTIVATED) != 0) CollisionMarkDirty(this);
    m_Instflags &= ~INSTANCE_DEACTIVATED;
    MarkActivationListsDirty(before, m_Instflags);
}

void CInstance::Deactivate() {
    // Queued unless it already sits on the deactivated list; the flag itself takes effect at once.
    if ((m_Instflags & INSTANCE_ON_DEACTIVATED_LIST) == 0) g_InstanceActivateDeactive.AppendUnique(this);
    uint32_t before = m_Instflags;
    m_Instflags |= INSTANCE_DEACTIVATED;
    MarkActivationListsDirty(before, m_Instflags);
}

// Changes the flag as Activate and Deactivate do, but does not queue the instance for a move
// between lists.
void CInstance::SetDeactivated(bool deactivated) {
    uint32_t before = m_Instflags;
    if (deactivated) {
        m_Instflags |= INSTANCE_DEACTIVATED;
    } else {
        if ((before & INSTANCE_DEACTIVATED) != 0) CollisionMarkDirty(this);
        m_Instflags &= ~INSTANCE_DEACTIVATED;
    }
    MarkActivationListsDirty(before, m_Instflags);
}

// ---------------------------------------------------------------------------------------------
// Sprite and image

void CInstance::SetSpriteIndex(int32_t spriteIndex) {
    // Setting the same sprite again must not restart its animation or throw away its skeleton.
    if (spriteIndex == i_spriteindex) return;
    // Forgets the old sprite's frame count, so that SkeletalImageIndex doesn't rescale the image
    // index by a ratio between two different sprites.
    i_lastImageNumber = -1.0f;
    i_spriteindex = spriteIndex;

    int32_t frameCount = 0;
    if (CSprite* sprite = Sprite_Data(spriteIndex); sprite != nullptr) {
        frameCount = sprite->m_numFrames;
        delete m_pSkeletonAnimation;
        // Must be null before the next call, which otherwise returns the existing pointer instead
        // of making a skeleton for the new sprite.
        m_pSkeletonAnimation = nullptr;
        SkeletonAnimation();
    }
    // Compared in floating point: an image index too large for an integer is past every frame.
    if (std::trunc(i_imageindex) >= static_cast<double>(frameCount)) {
        // Reached when the frame is past the end: index 7.5 on a sprite of 4 frames restarts at 0,
        // while 3.9 stays. A missing sprite counts 0 frames, so index 0 comes here too.
        if (const IKeyframeStore* keys = FrameKeysOf(spriteIndex); keys != nullptr) {
            // The first key need not lie at position 0, so the sequence starts where that key
            // does.
            i_sequencePos = keys->KeyframeAt(0)->m_frame;
        }
        i_imageindex = 0.0f;
    }
    m_Instflags |= INSTANCE_BBOX_DIRTY;
    CollisionMarkDirty(this);
}

void CInstance::Set_MaskIndex(int32_t maskIndex) {
    if (maskIndex == i_maskindex) return;
    i_maskindex = maskIndex;
    m_Instflags |= INSTANCE_BBOX_DIRTY;
    CollisionMarkDirty(this);
}

void CInstance::SetImageIndexExt(float imageIndex) {
    // Turns an image index into a sequence position. With 4 keys of length 2 at 0, 2, 4 and 6,
    // index -0.5 wraps to 3.5, which is key 3 at 6 plus half its length: position 7.
    if (const IKeyframeStore* keys = FrameKeysOf(i_spriteindex); keys != nullptr) {
        float count = static_cast<float>(keys->getKeyframeCount());
        float wrapped = std::fmod(imageIndex, count);
        // fmod keeps the sign of its first operand, so a negative index needs one count added.
        if (wrapped < 0.0f) wrapped += count;
        if (!(wrapped >= 0.0f && wrapped < count)) wrapped = 0.0f;  // NaN, or rounding up to count
        float whole = std::floor(wrapped);
        const CKeyframe* key = keys->KeyframeAt(static_cast<int32_t>(whole));
        i_sequencePos = key->m_frame + (wrapped - whole) * key->m_length;
    }
    // Stored as given, without the wrapping used for the sequence position.
    i_imageindex = imageIndex;
}

float CInstance::SkeletalImageIndex() {
    if (m_kind != OBJECT_KIND_INSTANCE) return 0.0f;
    CSprite* sprite = Sprite_Data(i_spriteindex);
    if (m_pSkeletonAnimation == nullptr || sprite == nullptr) return i_imageindex;
    // A skeletal sprite's frame count comes from its animation rather than from the sprite.
    float frameCount = sprite->m_type == SPRITE_TYPE_SKELETAL ? m_pSkeletonAnimation->FrameCount(sprite, 0)
                                                              : static_cast<float>(sprite->m_numFrames);
    // An empty count is not remembered; as a divisor or multiplier later it would spoil the index.
    if (frameCount <= 0.0f) return i_imageindex;
    // Keeps the relative place in the animation when its length changes: index 10 of 20 frames
    // becomes 20 of 40. The -1 left by SetSpriteIndex or Assign fails the first test, so a first
    // reading never rescales.
    if (i_lastImageNumber > 0.0f && i_lastImageNumber != frameCount) {
        float ratio = frameCount / i_lastImageNumber;
        i_imageindex *= ratio;
        m_pSkeletonAnimation->m_lastFrame = std::trunc(m_pSkeletonAnimation->m_lastFrame * ratio);
    }
    i_lastImageNumber = frameCount;
    return i_imageindex;
}

float CInstance::GetImageNumber() {
    CSprite* sprite = Sprite_Data(i_spriteindex);
    if (sprite == nullptr) return 0.0f;
    if (sprite->m_type == SPRITE_TYPE_SKELETAL) {
        // Asking for the count may create the skeleton; with no skeleton data the answer is 0.
        CSkeletonInstance* skeleton = SkeletonAnimation();
        return skeleton != nullptr ? skeleton->FrameCount(sprite, 0) : 0.0f;
    }
    return static_cast<float>(sprite->m_numFrames);
}

void CInstance::SetImageScaleX(float value) {
    // An equal value returns early and spares the collision tracker a needless update.
    if (value == i_imagescalex) return;
    i_imagescalex = value;
    UpdateTransformFlags(this);
}

void CInstance::SetImageScaleY(float value) {
    if (value == i_imagescaley) return;
    i_imagescaley = value;
    UpdateTransformFlags(this);
}

void CInstance::SetImageAngle(float value) {
    if (value == i_imageangle) return;
    i_imageangle = value;
    UpdateTransformFlags(this);
}

// For use after one of the five transform fields was written directly, which leaves the
// simple-transform flag as it was.
void CInstance::UpdateSimpleTransform() {
    UpdateTransformFlags(this);
}

CSkeletonInstance* CInstance::SkeletonAnimation() {
    if (m_pSkeletonAnimation != nullptr) return m_pSkeletonAnimation;
    CSprite* sprite = Sprite_Data(i_spriteindex);
    // Without loaded skeleton data the result stays null and the next call tries again. The
    // created skeleton belongs to this instance, which deletes it.
    if (sprite != nullptr && sprite->m_type == SPRITE_TYPE_SKELETAL && sprite->m_skeleton != nullptr &&
        sprite->m_skeleton->HasData()) {
        m_pSkeletonAnimation = new CSkeletonInstance(sprite->m_skeleton);
        NoteMotion();
    }
    return m_pSkeletonAnimation;
}

// ---------------------------------------------------------------------------------------------
// Alarms, path and timeline

int32_t CInstance::GetTimer(int32_t index) const {
    return index >= 0 && index < kInstanceAlarmCount ? i_timer[index] : -1;
}

void CInstance::SetTimer(int32_t index, int32_t value) {
    // An index out of range is ignored, matching GetTimer's -1 for it.
    if (index >= 0 && index < kInstanceAlarmCount) i_timer[index] = value;
}

CPathAndTimeline* CInstance::PathAndTimeline() {
    // Made on first use, so instances without a path or timeline carry just a null pointer. The
    // destructor frees it.
    if (m_pPathAndTimeline == nullptr) m_pPathAndTimeline = new CPathAndTimeline();
    return m_pPathAndTimeline;
}

// ---------------------------------------------------------------------------------------------
// Copying

void CInstance::Assign(CInstance* source, bool addToObject) {
    // Must come before m_pObject is overwritten below, or the old object's list would keep
    // pointing at this instance.
    if (m_pObject != nullptr) m_pObject->RemoveInstance(this);
    i_lastImageNumber = -1.0f;

    // Both instances now carry the same id. The id table is not touched; SetID does that when
    // asked.
    i_id = source->i_id;
    i_spriteindex = source->i_spriteindex;
    i_sequencePos = source->i_sequencePos;
    i_lastSequencePos = source->i_lastSequencePos;
    i_sequenceDir = source->i_sequenceDir;
    i_imageindex = source->i_imageindex;
    i_imagespeed = source->i_imagespeed;
    i_imagescalex = source->i_imagescalex;
    i_imagescaley = source->i_imagescaley;
    i_imageangle = source->i_imageangle;
    i_imagealpha = source->i_imagealpha;
    i_imageblend = source->i_imageblend;
    i_maskindex = source->i_maskindex;
    i_depth = source->i_depth;
    i_x = source->i_x;
    i_y = source->i_y;
    i_xstart = source->i_xstart;
    i_ystart = source->i_ystart;
    i_xprevious = source->i_xprevious;
    i_yprevious = source->i_yprevious;
    i_direction = source->i_direction;
    i_speed = source->i_speed;
    i_friction = source->i_friction;
    i_gravitydir = source->i_gravitydir;
    i_gravity = source->i_gravity;
    i_hspeed = source->i_hspeed;
    i_vspeed = source->i_vspeed;

    // The flag word is replaced as a whole further down, so what lasts from this branch is the
    // notice to the collision tracker.
    if ((source->m_Instflags & INSTANCE_BBOX_DIRTY) != 0) {
        m_Instflags |= INSTANCE_BBOX_DIRTY;
        CollisionMarkDirty(this);
    } else {
        m_Instflags &= ~INSTANCE_BBOX_DIRTY;
    }
    i_bbox = source->i_bbox;

    i_objectindex = source->i_objectindex;
    m_pObject = source->m_pObject;
    if (addToObject && m_pObject != nullptr) m_pObject->AddInstance(this);

    for (int32_t i = 0; i < kInstanceAlarmCount; ++i) i_timer[i] = source->i_timer[i];
    AssignVars(source);
    // Replaces every flag at once, solidity and visibility included; it must stay after the steps
    // above that set or clear single bits.
    m_Instflags = source->m_Instflags;

    // A source without path and timeline data leaves this instance's own data unchanged.
    if (const CPathAndTimeline* from = source->m_pPathAndTimeline; from != nullptr) {
        CPathAndTimeline* to = PathAndTimeline();
        to->i_pathindex = from->i_pathindex;
        // Held within 0 to 1: -0.2 becomes 0 and 1.3 becomes 1. NaN becomes 0, because fmax
        // returns its other operand.
        to->i_pathposition = std::fmin(std::fmax(from->i_pathposition, 0.0f), 1.0f);
        to->i_pathend = from->i_pathend;
        to->i_pathpositionprevious = from->i_pathpositionprevious;
        to->i_pathspeed = from->i_pathspeed;
        to->i_pathscale = from->i_pathscale;
        to->i_pathorientation = from->i_pathorientation;
        to->i_timelineindex = from->i_timelineindex;
        to->i_timelineprevposition = from->i_timelineprevposition;
        to->i_timelineposition = from->i_timelineposition;
        to->i_timelinespeed = from->i_timelinespeed;
    }

    // The code pointers are shared with the source; the destructor does not delete them.
    m_pCreationCode = source->m_pCreationCode;
    m_pPreCreationCode = source->m_pPreCreationCode;
    if (source->m_pSkeletonAnimation != nullptr) {
        delete m_pSkeletonAnimation;
        // A separate skeleton built from the source's, since each instance deletes its own.
        m_pSkeletonAnimation = new CSkeletonInstance(source->m_pSkeletonAnimation);
    }
    m_nLayerID = source->m_nLayerID;
    NoteMotion();
}

// ---------------------------------------------------------------------------------------------
// Physics body

PhysicsHooks g_PhysicsHooks;

void CInstance::CreatePhysicsBody(CRoom* room) {
    // A body needs an object that uses physics, an existing sprite and a room with a physics
    // world; if one is missing, the call does nothing.
    if (m_pObject == nullptr || !m_pObject->m_bUsesPhysics || !Sprite_Exists(i_spriteindex) ||
        room == nullptr || room->m_pPhysicsWorld == nullptr) {
        return;
    }
    // The work is done through a hook, which may be null; then no body is made.
    if (g_PhysicsHooks.createInstanceBody != nullptr) g_PhysicsHooks.createInstanceBody(this, room);
}

void CInstance::RebuildPhysicsBody(CRoom* room) {
    DestroyPhysicsBody();
    if (m_pObject != nullptr && m_pObject->m_bUsesPhysics) CreatePhysicsBody(room);
}

void CInstance::DestroyPhysicsBody() {
    if (m_pPhysicsObject == nullptr) return;
    // The hook is called while m_pPhysicsObject is still set. Clearing it afterwards makes a
    // second call harmless, which the destructor relies on after PreFree.
    if (g_PhysicsHooks.destroyInstanceBody != nullptr) g_PhysicsHooks.destroyInstanceBody(this);
    m_pPhysicsObject = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Lists and diagnostics

void CInstance::DisconnectFromLists() {
    // Leaves the id table alone, unlike PreFree: an instance deleted directly must be taken out of
    // it by other means.
    RemoveFromActiveLists(this);
    CollisionRemove(this);
    LeaveObjectLists();
}

// An instance whose object changed this step still sits on its old object's lists (until the
// relink, which will not come once the instance leaves the change queue): it leaves those too.
void CInstance::LeaveObjectLists() {
    if (m_pObject != nullptr) m_pObject->RemoveInstance(this);
    if (m_pOldObject != nullptr) m_pOldObject->RemoveInstance(this);
    // Cleared so that a second call finds nothing to leave.
    m_pObject = nullptr;
    m_pOldObject = nullptr;
}

void CInstance::Dump(tagIConsole* console) {
    console->Output("i_id                   = %d\n", i_id);
    console->Output("i_spriteindex          = %d(%s)\n", i_spriteindex, Sprite_Name(i_spriteindex));
    console->Output("i_imageindex           = %f\n", i_imageindex);
    console->Output("i_imagespeed           = %f\n", i_imagespeed);
    console->Output("i_imagescalex          = %f\n", i_imagescalex);
    console->Output("i_imagescaley          = %f\n", i_imagescaley);
    console->Output("i_imageangle           = %f\n", i_imageangle);
    console->Output("i_imagealpha           = %f\n", i_imagealpha);
    console->Output("i_imageblend           = %d\n", static_cast<int32_t>(i_imageblend));
    console->Output("i_maskindex            = %d\n", i_maskindex);
    console->Output("i_depth                = %f\n", i_depth);
    console->Output("i_x                    = %f\n", i_x);
    console->Output("i_y                    = %f\n", i_y);
    console->Output("i_xstart               = %f\n", i_xstart);
    console->Output("i_ystart               = %f\n", i_ystart);
    console->Output("i_xprevious            = %f\n", i_xprevious);
    console->Output("i_yprevious            = %f\n", i_yprevious);
    console->Output("i_direction            = %f\n", i_direction);
    console->Output("i_speed                = %f\n", i_speed);
    console->Output("i_friction             = %f\n", i_friction);
    console->Output("i_gravitydir           = %f\n", i_gravitydir);
    console->Output("i_gravity              = %f\n", i_gravity);
    console->Output("i_hspeed               = %f\n", i_hspeed);
    console->Output("i_vspeed               = %f\n", i_vspeed);
    // The box edges are floats, printed here cut to whole numbers.
    console->Output("i_bbox.left            = %d\n", ZVTruncToInt32(i_bbox.left));
    console->Output("i_bbox.right           = %d\n", ZVTruncToInt32(i_bbox.right));
    console->Output("i_bbox.top             = %d\n", ZVTruncToInt32(i_bbox.top));
    console->Output("i_bbox.bottom          = %d\n", ZVTruncToInt32(i_bbox.bottom));
    console->Output("i_objindex             = %d\n", i_objectindex);
    for (int32_t i = 0; i < kInstanceAlarmCount; ++i)
        console->Output("i_timer[%d]           = %d\n", i, i_timer[i]);
    if (m_pNamedVars == nullptr) return;
    for (NamedVarMap::Element& element : *m_pNamedVars) {
        // Skips slots that were reserved but never given a value.
        if (element.v == nullptr || element.v->Kind() == VALUE_UNSET) continue;
        // The map is keyed by the variable's id (not its slot), which names it as it stands.
        console->Output("%s = ", Code_Variable_Find_Name(-1, element.k));
        OutputValue(console, element.v);
        console->Output("\n");
    }
}
