#include "runner/run/event_phases.h"

#include <cmath>

#include "runner/core/runner_state.h"
#include "runner/object/event_key.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/object/perform_event.h"
#include "runner/object/room.h"
#include "runner/platform/input_state.h"
#include "runner/sprite/sprite_table.h"

namespace {

constexpr int32_t OTHER_OUTSIDE_ROOM = 0;
constexpr int32_t OTHER_INTERSECT_BOUNDARY = 1;
constexpr int32_t OTHER_OUTSIDE_VIEW = 40;
constexpr int32_t OTHER_BOUNDARY_VIEW = 50;
constexpr int32_t MOUSE_NO_BUTTON = 3;
constexpr int32_t MOUSE_PRESSED = 4;
constexpr int32_t MOUSE_RELEASED = 7;
constexpr int32_t MOUSE_ENTER = 10;
constexpr int32_t MOUSE_LEAVE = 11;
constexpr int32_t MOUSE_ANY_PRESSED = 12;
constexpr int32_t MOUSE_ANY_RELEASED = 13;
constexpr int32_t MOUSE_GLOBAL_BUTTON = 50;
constexpr int32_t MOUSE_GLOBAL_PRESSED = 53;
constexpr int32_t MOUSE_GLOBAL_RELEASED = 56;
constexpr int32_t MOUSE_WHEEL_UP = 60;
constexpr int32_t MOUSE_WHEEL_DOWN = 61;
constexpr int32_t kFirstRaisedKey = 8;

bool Eligible(const CInstance* instance, int64_t mark) {
    return (instance->m_Instflags & INSTANCE_GONE_MASK) == 0 && !instance->CreatedAfter(mark);
}

// The per-object walk over the objects that have (type, subtype).
template <typename Visit>
void WalkList(int32_t type, int32_t subtype, int64_t mark, Visit visit) {
    if (type < 0 || type >= kEventTypeCount || subtype < 0 || subtype >= kEventSubtypeSlots) return;
    for (int32_t i = 0; i < obj_numb_event[type][subtype]; ++i) {
        CObjectKF* object = Object_Data(obj_has_event[type][subtype].objects[i]);
        if (object == nullptr) continue;
        for (SInstanceListNode* node = object->m_Instances.m_pFirst; node != nullptr;) {
            SInstanceListNode* next = node->m_pNext;
            CInstance* instance = node->m_pObj;
            if (instance != nullptr && Eligible(instance, mark)) visit(instance);
            node = next;
        }
    }
}

bool HasSpriteOrMask(const CInstance* instance) {
    return Sprite_Exists(instance->i_spriteindex) || Sprite_Exists(instance->i_maskindex);
}

void FreshBox(CInstance* instance) {
    if ((instance->m_Instflags & INSTANCE_BBOX_DIRTY) != 0) instance->Compute_BoundingBox(true);
}

struct ViewBounds {
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
};

ViewBounds BoundsOfView(const CViewKF& view) {
    if (g_fNewRuntime) return {};  // the view's camera gives its bounds; without one they are 0
    return {static_cast<int32_t>(std::lrint(view.xview)), static_cast<int32_t>(std::lrint(view.yview)),
            static_cast<int32_t>(std::lrint(view.xview + view.wview)),
            static_cast<int32_t>(std::lrint(view.yview + view.hview))};
}

}  // namespace

void HandleEventList(int32_t type, int32_t subtype, bool (*test)(CInstance*)) {
    int64_t mark = CInstance::TakeCreateMark();
    WalkList(type, subtype, mark, [&](CInstance* instance) {
        if (test == nullptr || test(instance)) Perform_Event(instance, instance, type, subtype);
    });
}

void HandleAsyncEventList(int32_t subtype) {
    int64_t mark = CInstance::TakeCreateMark();
    WalkList(EVENT_OTHER, subtype, mark, [&](CInstance* instance) {
        Perform_Event_Object_ASync(instance, instance, instance->i_objectindex, EVENT_OTHER, subtype);
    });
}

void HandleAlarm() {
    int64_t mark = CInstance::TakeCreateMark();
    for (int32_t alarm = 0; alarm < kInstanceAlarmCount; ++alarm) {
        WalkList(EVENT_ALARM, alarm, mark, [alarm](CInstance* instance) {
            int32_t& timer = instance->i_timer[alarm];
            if (timer >= 0) --timer;
            if (timer == 0) Perform_Event(instance, instance, EVENT_ALARM, alarm);
        });
    }
}

void HandleStep(int32_t subtype) {
    HandleEventList(EVENT_STEP, subtype);
}

void HandleOther() {
    CRoom* room = Run_Room;
    if (room == nullptr) return;
    auto width = static_cast<float>(room->m_width), height = static_cast<float>(room->m_height);
    int64_t mark = CInstance::TakeCreateMark();
    WalkList(EVENT_OTHER, OTHER_OUTSIDE_ROOM, mark, [&](CInstance* instance) {
        bool outside;
        if (HasSpriteOrMask(instance)) {
            FreshBox(instance);
            const SInstanceBBox& b = instance->i_bbox;
            outside = b.right < 0 || b.left > width || b.bottom < 0 || b.top > height;
        } else {
            outside =
                instance->i_x < 0 || instance->i_x > width || instance->i_y < 0 || instance->i_y > height;
        }
        if (!outside) {
            instance->m_Instflags &= ~INSTANCE_WAS_OUTSIDE;
            return;
        }
        if ((instance->m_Instflags & INSTANCE_WAS_OUTSIDE) == 0) {
            Perform_Event(instance, instance, EVENT_OTHER, OTHER_OUTSIDE_ROOM);
        }
        instance->m_Instflags |= INSTANCE_WAS_OUTSIDE;
    });
    mark = CInstance::TakeCreateMark();
    WalkList(EVENT_OTHER, OTHER_INTERSECT_BOUNDARY, mark, [&](CInstance* instance) {
        bool crossing;
        if (HasSpriteOrMask(instance)) {
            FreshBox(instance);
            const SInstanceBBox& b = instance->i_bbox;
            crossing = b.left < 0 || b.right > width || b.top < 0 || b.bottom > height;
        } else {
            crossing =
                instance->i_x < 0 || instance->i_x > width || instance->i_y < 0 || instance->i_y > height;
        }
        if (crossing) Perform_Event(instance, instance, EVENT_OTHER, OTHER_INTERSECT_BOUNDARY);
    });
    if (!room->m_enableViews) return;
    ViewBounds bounds[kRoomViews];
    for (int32_t k = 0; k < kRoomViews; ++k) bounds[k] = BoundsOfView(*room->m_pViews[k]);
    for (int32_t k = 0; k < kRoomViews; ++k) {
        if (!room->m_pViews[k]->visible) continue;
        const ViewBounds& v = bounds[k];
        mark = CInstance::TakeCreateMark();
        WalkList(EVENT_OTHER, OTHER_OUTSIDE_VIEW + k, mark, [&](CInstance* instance) {
            bool outside;
            if (HasSpriteOrMask(instance)) {
                FreshBox(instance);
                const SInstanceBBox& b = instance->i_bbox;
                outside = static_cast<float>(v.minX) > b.right || b.left > static_cast<float>(v.maxX) ||
                          static_cast<float>(v.minY) > b.bottom || b.top > static_cast<float>(v.maxY);
            } else {
                outside = static_cast<float>(v.minX) > instance->i_x ||
                          instance->i_x > static_cast<float>(v.maxX) ||
                          static_cast<float>(v.minY) > instance->i_y ||
                          instance->i_y > static_cast<float>(v.maxY);
            }
            if (outside) Perform_Event(instance, instance, EVENT_OTHER, OTHER_OUTSIDE_VIEW + k);
        });
    }
    for (int32_t k = 0; k < kRoomViews; ++k) {
        if (!room->m_pViews[k]->visible) continue;
        const ViewBounds& v = bounds[k];
        mark = CInstance::TakeCreateMark();
        WalkList(EVENT_OTHER, OTHER_BOUNDARY_VIEW + k, mark, [&](CInstance* instance) {
            if (!HasSpriteOrMask(instance)) return;
            FreshBox(instance);
            const SInstanceBBox& b = instance->i_bbox;
            auto minX = static_cast<float>(v.minX), maxX = static_cast<float>(v.maxX);
            auto minY = static_cast<float>(v.minY), maxY = static_cast<float>(v.maxY);
            if (minX > b.right || b.left > maxX || minY > b.bottom || b.top > maxY) return;
            bool inside = b.right < maxX && b.left > minX && b.bottom < maxY && b.top > minY;
            if (!inside) Perform_Event(instance, instance, EVENT_OTHER, OTHER_BOUNDARY_VIEW + k);
        });
    }
}

void HandleKeyboard() {
    const InputState& input = g_InputState;
    bool anyHeld = input.anySpecialDown || input.anySpecialPressed;
    bool anyPressed = input.anySpecialPressed;
    bool anyReleased = input.anySpecialReleased;
    for (int32_t key = kFirstRaisedKey; key < kInputKeys; ++key) {
        if (IO_Key_Down(key) || IO_Key_Pressed(key)) {
            HandleEventList(EVENT_KEYBOARD, key);
            anyHeld = true;
        }
        if (IO_Key_Pressed(key)) {
            HandleEventList(EVENT_KEYPRESS, key);
            anyPressed = true;
        }
        if (IO_Key_Released(key)) {
            HandleEventList(EVENT_KEYRELEASE, key);
            anyReleased = true;
        }
    }
    HandleEventList(EVENT_KEYBOARD, anyHeld ? 1 : 0);
    HandleEventList(EVENT_KEYPRESS, anyPressed ? 1 : 0);
    HandleEventList(EVENT_KEYRELEASE, anyReleased ? 1 : 0);
}

namespace {
// The mouse position of the phase, in room coordinates.
float g_mouseX = 0.0f, g_mouseY = 0.0f;

bool UnderMouse(CInstance* instance) {
    return instance->Collision_Point(g_mouseX, g_mouseY, true);
}

void HeldBlock() {
    bool noButton = true;
    for (int32_t b = 1; b <= kMouseButtons; ++b) {
        if (IO_Button_Down(b, 0) || IO_Button_Pressed(b, 0)) {
            HandleEventList(EVENT_MOUSE, b - 1, UnderMouse);
            HandleEventList(EVENT_MOUSE, MOUSE_GLOBAL_BUTTON + b - 1);
            noButton = false;
        }
    }
    if (noButton) HandleEventList(EVENT_MOUSE, MOUSE_NO_BUTTON, UnderMouse);
}

void PressedBlock() {
    for (int32_t b = 1; b <= kMouseButtons; ++b) {
        if (!IO_Button_Pressed(b, 0)) continue;
        HandleEventList(EVENT_MOUSE, MOUSE_PRESSED + b - 1, UnderMouse);
        HandleEventList(EVENT_MOUSE, MOUSE_ANY_PRESSED);
        HandleEventList(EVENT_MOUSE, MOUSE_GLOBAL_PRESSED + b - 1);
    }
}

// New mouse-over state: 1 inside, 2 outside, plus 4 times the change.
void UpdateMouseOver(CInstance* instance, int64_t stamp) {
    instance->m_CreateCounter = stamp;
    int32_t old = instance->m_nMouseOver & 3;
    int32_t now = UnderMouse(instance) ? 1 : 2;
    instance->m_nMouseOver = static_cast<int16_t>(now + 4 * (old ^ now));
}
}  // namespace

void HandleEnter() {
    int64_t stamp = CInstance::TakeCreateMark();
    for (int32_t subtype : {MOUSE_ENTER, MOUSE_LEAVE}) {
        for (int32_t i = 0; i < obj_numb_event[EVENT_MOUSE][subtype]; ++i) {
            CObjectKF* object = Object_Data(obj_has_event[EVENT_MOUSE][subtype].objects[i]);
            if (object == nullptr) continue;
            for (SInstanceListNode* node = object->m_Instances.m_pFirst; node != nullptr;
                 node = node->m_pNext) {
                CInstance* instance = node->m_pObj;
                if (instance == nullptr || (instance->m_Instflags & INSTANCE_GONE_MASK) != 0) continue;
                if (instance->m_CreateCounter < stamp) UpdateMouseOver(instance, stamp);
            }
        }
    }
    HandleEventList(EVENT_MOUSE, MOUSE_ENTER,
                    [](CInstance* instance) { return (instance->m_nMouseOver & 5) == 5; });
    HandleEventList(EVENT_MOUSE, MOUSE_LEAVE,
                    [](CInstance* instance) { return (instance->m_nMouseOver & 10) == 10; });
}

void HandleMouse() {
    if (!g_Visible) return;
    // The window-to-room mapping of the views is the identity until views map the mouse.
    g_mouseX = static_cast<float>(g_MousePosX[0]);
    g_mouseY = static_cast<float>(g_MousePosY[0]);
    if (g_fNewRuntime) {
        PressedBlock();
        HeldBlock();
    } else {
        HeldBlock();
        PressedBlock();
    }
    for (int32_t b = 1; b <= kMouseButtons; ++b) {
        if (!IO_Button_Released(b, 0)) continue;
        HandleEventList(EVENT_MOUSE, MOUSE_RELEASED + b - 1, UnderMouse);
        HandleEventList(EVENT_MOUSE, MOUSE_ANY_RELEASED);
        HandleEventList(EVENT_MOUSE, MOUSE_GLOBAL_RELEASED + b - 1);
    }
    HandleEnter();
    if (IO_Wheel_Up(0)) HandleEventList(EVENT_MOUSE, MOUSE_WHEEL_UP);
    if (IO_Wheel_Down(0)) HandleEventList(EVENT_MOUSE, MOUSE_WHEEL_DOWN);
}
