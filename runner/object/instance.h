// A live instance of an object definition in the current room: what scripts call self and
// other, what receives events, moves, draws a sprite and collides. Its instance variables are
// the object base's variables; the fields below are the built-in state scripts reach through
// the built-in variables (id, object_index, sprite_index, image_index, x, y, alarm, ...).
#pragma once

#include <cstdint>

#include "runner/core/object_base.h"
#include "runner/object/instance_link.h"
#include "runner/platform/hash.h"

class CCode;
class CObjectKF;
class CPhysicsObject;
class CRoom;
class CSkeletonInstance;
struct tagIConsole;

class CInstance;
class IBuffer;
// The collision tracker learns of a changed bounding box (collision_tracker.h).
void CollisionMarkDirty(CInstance* instance);

// The flag word m_Instflags.
enum : uint32_t {
    INSTANCE_MARKED = 0x1,                   // destroyed: the room deletes it at the end of the step
    INSTANCE_DEACTIVATED = 0x2,              // the requested activation state
    INSTANCE_CREATED = 0x4,                  // the Create event (and creation code) has run
    INSTANCE_BBOX_DIRTY = 0x8,               // the bounding box must be recomputed
    INSTANCE_VISIBLE = 0x10,                 // visible
    INSTANCE_SOLID = 0x20,                   // solid
    INSTANCE_PERSISTENT = 0x40,              // persistent
    INSTANCE_DESTROY_RUN = 0x80,             // the Destroy event has run
    INSTANCE_CARRIED = 0x100,                // carried into this room: its creation is not repeated
    INSTANCE_PRECISE = 0x200,                // collisions use the precise mask
    INSTANCE_ON_LAYER = 0x400,               // the layer manager has an element for it
    INSTANCE_TIMELINE_RUNNING = 0x800,       // timeline_running
    INSTANCE_TIMELINE_LOOP = 0x1000,         // timeline_loop
    INSTANCE_WAS_OUTSIDE = 0x2000,           // outside the room at the last Outside Room check
    INSTANCE_SIMPLE_TRANSFORM = 0x4000,      // scales 1, angle 0, blend 0xFFFFFF, alpha 1
    INSTANCE_IN_COLLISION_TREE = 0x8000,     // in_collision_tree
    INSTANCE_SEQUENCE_CREATED = 0x10000,     // created by a sequence
    INSTANCE_IN_SEQUENCE = 0x20000,          // in_sequence: controlled by a sequence track
    INSTANCE_OBJECT_CHANGED = 0x40000,       // object changed, instance lists not yet relinked
    INSTANCE_ON_DEACTIVATED_LIST = 0x80000,  // sits on the room's deactivated list
    INSTANCE_PROVISIONALLY_DEAD = 0x100000,  // destroyed provisionally during rollback play
    INSTANCE_MANAGED = 0x200000,             // managed (rollback)
    INSTANCE_DESTROY_ON_CONFIRM = 0x400000,  // run Destroy when the provisional death is confirmed
    INSTANCE_SEQUENCE_CONTROLLED = 0x800000,
    INSTANCE_DRAWN_BY_SEQUENCE = 0x1000000,  // drawn_by_sequence
};
// Gone for most queries: marked, deactivated or provisionally dead.
constexpr uint32_t INSTANCE_GONE_MASK = 0x100003;
// Gone for collision tests: marked or provisionally dead.
constexpr uint32_t INSTANCE_GONE_FOR_COLLISION_MASK = 0x100001;

constexpr int32_t kInstanceAlarmCount = 12;

// Path and timeline state, allocated the first time a path or timeline value is written.
struct CPathAndTimeline {
    int32_t i_pathindex = -1;
    float i_pathposition = 0.0f;
    float i_pathpositionprevious = 0.0f;
    float i_pathspeed = 0.0f;
    float i_pathscale = 0.0f;
    float i_pathorientation = 0.0f;
    int32_t i_pathend = 0;
    float i_pathxstart = 0.0f;
    float i_pathystart = 0.0f;
    int32_t i_timelineindex = -1;
    float i_timelineprevposition = 0.0f;
    float i_timelineposition = 0.0f;
    float i_timelinespeed = 1.0f;
};

struct SInstanceBBox {
    float left, top, right, bottom;
};

class CInstance : public ZVObjectBase {
public:
    // Builds the instance with its defaults, sets the object (SetObjectIndex(objectIndex,
    // addToObject)), then stores x and y (also as start and previous position) and the id. The
    // object index -1 is stored as 0 but looked up as given.
    CInstance(float x, float y, int32_t id, int32_t objectIndex, bool addToObject);
    ~CInstance() override;

    static CInstance* Alloc(float x, float y, int32_t id, int32_t objectIndex, bool addToObject);
    // Every member has an initialiser or is set by the constructor, so an instance's memory is
    // not zeroed first as other blocks are (a debug build fills it with the fresh-cell byte
    // instead, so that a member left unset shows).
    static void* operator new(size_t size);
    static void operator delete(void* block);

    // The instance with that id in the id table, or null.
    static CInstance* Find(int32_t id) { return ms_ID2Instance.Find(id); }

    // Stores the id; with updateTable the id table follows (the old node freed, a new one made).
    void SetID(int32_t id, bool updateTable);
    // Sets the object at once, in or out of its instance lists as asked.
    void SetObjectIndex(int32_t objectIndex, bool addToObject);
    // The instance_change core: the object changes at once, the instance lists at the next
    // change-queue run (RelinkObjectTypes).
    void ChangeObjectIndex(int32_t objectIndex);
    void RelinkObjectTypes();

    // Activation requests, queued for the room's next list update.
    void Activate();
    void Deactivate();
    // Sets or clears the deactivated bit without queueing.
    void SetDeactivated(bool deactivated);

    void SetSpriteIndex(int32_t spriteIndex);
    void Set_MaskIndex(int32_t maskIndex);
    void SetImageIndexExt(float imageIndex);
    // image_index as scripts read it (a skeletal animation whose frame count changed rescales it).
    float GetImageIndex() {
        return m_pSkeletonAnimation == nullptr && m_kind == OBJECT_KIND_INSTANCE ? i_imageindex
                                                                                 : SkeletalImageIndex();
    }
    float GetImageNumber();
    void SetImageScaleX(float value);
    void SetImageScaleY(float value);
    void SetImageAngle(float value);
    // Recomputes the simple-transform bit after the image transform or colour was written.
    void UpdateSimpleTransform();
    // The skeleton state, made on first use for a skeletal sprite with skeleton data.
    CSkeletonInstance* SkeletonAnimation();

    // Position and velocity (instance_motion.cpp). Each change marks the bounding box out of
    // date and the collision data dirty; the derived components are snapped to whole numbers
    // within 0.0001. SetPosition stores only a change (always with a skeleton animation); it is
    // inline, as compiled code moves instances through it all the time.
    void SetPosition(float x, float y) {
        if (m_pSkeletonAnimation == nullptr && x == i_x && y == i_y) return;
        i_x = x;
        i_y = y;
        m_Instflags |= INSTANCE_BBOX_DIRTY;
        CollisionMarkDirty(this);
    }
    // Wraps into 0 to 360 and recomputes hspeed and vspeed from speed.
    void SetDirection(float direction);
    // A change recomputes hspeed and vspeed from direction.
    void SetSpeed(float speed);
    // A change recomputes direction and speed from the two components.
    void SetHspeed(float hspeed);
    void SetVspeed(float vspeed);
    // Direction and speed from hspeed and vspeed; hspeed and vspeed from direction and speed.
    void Compute_Speed1();
    void Compute_Speed2();
    // Adds the vector (direction, amount) to hspeed and vspeed, then recomputes direction and speed.
    void AddTo_Speed(float direction, float amount);
    // One step of friction, then gravity.
    void Adapt_Speed();
    // Whether a step of motion leaves the instance as it is: no speed that friction changes, no
    // gravity, no path, no motion to add (and no skeleton animation, which every position write
    // marks as changed).
    bool IsStill() const {
        return (i_friction == 0.0f || i_speed == 0.0f) && i_gravity == 0.0f && i_hspeed == 0.0f &&
               i_vspeed == 0.0f && m_pSkeletonAnimation == nullptr &&
               (m_pPathAndTimeline == nullptr || m_pPathAndTimeline->i_pathindex < 0);
    }
    // Every write that may end IsStill (a speed, friction, gravity, a path, a skeleton, a copied
    // or restored instance, an instance joining the active list) notes it here, so that the
    // movement pass can leave out its walk while every instance of the room stands still.
    static void NoteMotion() { ms_mayMove = true; }
    // Starts following a path (a negative index ends it); relative paths start where the
    // instance is, absolute ones move it to the path's start.
    void Assign_Path(int32_t pathIndex, float speed, float scale, float orientation, bool relative,
                     int32_t endAction);
    // One step along the path; true when an end was reached with a non-zero path speed.
    bool Adapt_Path();
    // The path position (previous position) clamped to 0 to 1; the record is made when missing.
    void SetPathPosition(float position);
    void SetPathPositionPrevious(float position);

    // Alarms 0 to 11; other indices read -1 and ignore writes.
    int32_t GetTimer(int32_t index) const;
    void SetTimer(int32_t index, int32_t value);

    // The path-and-timeline record, made on first use.
    CPathAndTimeline* PathAndTimeline();

    // Copies the source's state onto this instance (instance_copy, room duplication).
    void Assign(CInstance* source, bool addToObject);

    // The body of an instance of a physics object with a sprite, built from its object's shape in
    // the room's world (physics_hooks.h); rebuilding destroys the old one first.
    void CreatePhysicsBody(CRoom* room);
    void RebuildPhysicsBody(CRoom* room);
    // Destroys the body in the world that made it.
    void DestroyPhysicsBody();
    void ReleaseEngineResources() override { DestroyPhysicsBody(); }
    int32_t InstanceId() const override { return i_id; }

    // Recomputes the bounding box from the mask sprite (or the sprite) under the instance's
    // transform and clears the dirty bit; with updateTree the collision tracker hears of it.
    void Compute_BoundingBox(bool updateTree = false);
    // The instance's record in the game-state save (instance_serialise.cpp). DeSerialise reads
    // into an instance just made on the hidden object; false (the instance half read) when the
    // record is damaged or names what does not exist.
    void Serialise(IBuffer* buffer);
    bool DeSerialise(IBuffer* buffer, bool addToObject);
    // Collision tests against a point, a rectangle, the ellipse inscribed in a rectangle, a
    // segment and another instance: the box first, then a rotated rectangle, then (when asked
    // and the mask is precise) the sprite's pixels.
    bool Collision_Point(float x, float y, bool precise);
    bool Collision_Rectangle(float x1, float y1, float x2, float y2, bool precise);
    bool Collision_Ellipse(float x1, float y1, float x2, float y2, bool precise);
    bool Collision_Line(float x1, float y1, float x2, float y2, bool precise);
    bool Collision_Instance(CInstance* other, bool recomputeBoxes);
    // An instance with skeleton state against another, through its skeleton's bounding boxes.
    bool Collision_Skeleton(CInstance* other, bool precise);

    // Out of the step's active lists, the spatial index and the object's instance lists; the
    // object pointer becomes none.
    void DisconnectFromLists();

    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCContext* context) override;
    // Main thread, before the collector releases the instance: unlinks it from every engine list
    // and marks it unlinked, so that the release (possibly on the collector's thread) touches
    // only the instance's own memory.
    void PreFree() override;

    void Dump(tagIConsole* console);

    bool IsLive() const { return (m_Instflags & INSTANCE_GONE_MASK) == 0; }

    // Event passes that must not reach instances created while they run (input events, the
    // motion phase) take a mark first: the counter's value, after which the counter moves on,
    // so every instance created from then on carries a later stamp.
    static int64_t TakeCreateMark() { return ms_CurrentCreateCounter++; }
    bool CreatedAfter(int64_t mark) const { return m_CreateCounter > mark; }
    // The cache line that the frame's passes read of every instance (see the fields below):
    // what a walk over instances fetches ahead.
    const void* HotLine() const { return &m_CreateCounter; }

    static Hash<CInstance> ms_ID2Instance;
    static int64_t ms_CurrentCreateCounter;
    static int32_t ms_markedCount;
    static int32_t ms_provisionallyDeadCount;
    // Some instance may not be still: set by NoteMotion, cleared by a movement pass that found
    // every active instance still (and saw no motion noted while it ran).
    static bool ms_mayMove;

    // The fields that every frame's passes over the room read for every instance come first.
    // The rest of the cache line the object base ends in holds the links and the motion (what
    // the movement pass reads besides the position); the next line (HotLine(); its place is checked
    // in instance.cpp) holds all that the previous-position and animation pass, the event passes
    // (flags, creation stamp, object) and a simple sprite draw read, so that each of those
    // passes touches one line of each instance. The rest follows by size, so the instance fits
    // a 512-byte cell of the memory manager instead of a heap block.
    CInstance* m_pNext = nullptr;
    CSkeletonInstance* m_pSkeletonAnimation = nullptr;
    float i_hspeed = 0.0f, i_vspeed = 0.0f;
    float i_speed = 0.0f;
    float i_friction = 0.0f;
    float i_gravity = 0.0f;
    int32_t i_id;
    int32_t i_maskindex = -1;
    int32_t m_nLayerID = -1;
    CInstance* m_pPrev = nullptr;

    int64_t m_CreateCounter;
    CObjectKF* m_pObject = nullptr;
    CPathAndTimeline* m_pPathAndTimeline = nullptr;
    uint32_t m_Instflags = INSTANCE_DRAWN_BY_SEQUENCE;
    int32_t i_objectindex = 0;
    float i_x = 0.0f, i_y = 0.0f;
    float i_xprevious = 0.0f, i_yprevious = 0.0f;
    int32_t i_spriteindex = -1;
    float i_imageindex = 0.0f;
    float i_imagespeed = 1.0f;

    CPhysicsObject* m_pPhysicsObject = nullptr;
    ZVObjectBase* m_pSequenceInstance = nullptr;
    int64_t m_DeathFrame = -1;
    CCode* m_pCreationCode = nullptr;
    CCode* m_pPreCreationCode = nullptr;
    CObjectKF* m_pOldObject = nullptr;
    SInstanceLink m_collisionTestLink;
    SInstanceLink m_collisionDirtyLink;
    SInstanceLink m_handledLink;
    float i_direction = 0.0f;
    float i_gravitydir = 270.0f;
    float i_sequencePos = 0.0f;
    float i_lastSequencePos = 0.0f;
    float i_sequenceDir = 1.0f;
    float i_imagescalex = 1.0f;
    float i_imagescaley = 1.0f;
    float i_imageangle = 0.0f;
    float i_imagealpha = 1.0f;
    uint32_t i_imageblend = 0xFFFFFF;
    float i_xstart = 0.0f, i_ystart = 0.0f;
    SInstanceBBox i_bbox = {0.0f, 0.0f, 0.0f, 0.0f};
    int32_t i_timer[kInstanceAlarmCount];
    float i_depth = 0.0f;
    float i_currentdepth = 0.0f;
    float i_lastImageNumber = -1.0f;
    int32_t m_collisionMark = -1;
    int16_t m_nMouseOver = 2;

private:
    // GetImageIndex for an instance with a skeleton animation (or not an instance at all).
    float SkeletalImageIndex();
    // Out of the instance lists of its object and of the object it changed from.
    void LeaveObjectLists();

    // Set by PreFree: the instance is on no engine list any more, and its release must not
    // look for it there (the release may run on the collector's thread).
    bool m_bUnlinked = false;
};

struct InstanceState {
    // The shared prototype of every instance (class "[[Instance]]"), made on first use.
    ZVObjectBase* instancePrototype = nullptr;
};
extern InstanceState g_Instance;

// Engine shutdown: deletes every instance still in the id table and empties it.
void FINALIZE_Instance_Class();
