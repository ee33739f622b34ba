// A room for the collision tests: box sprites of given extents, objects with solid and parent
// settings, instances placed without events, and builtin calls with any number of arguments.
#pragma once

#include <set>
#include <vector>

#include "runner/core/function_calls.h"
#include "runner/object/collision_tracker.h"
#include "runner/object/path.h"
#include "runner/sprite/sprite_table.h"
#include "tests/object/instance_fixture.h"

namespace instance_test {

class CollisionRoomTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        FINALIZE_Collision();
        Path_Init();
    }
    void TearDown() override {
        InstanceTest::TearDown();
        FINALIZE_Collision();
        Sprite_Init();
        Path_Init();
        g_SpriteSettings.collision_Compatibility_Mode = false;
    }

    // A one-frame sprite with the box (left, top, right, bottom; inclusive) and the origin.
    int32_t BoxSprite(float left, float top, float right, float bottom, int32_t xo = 0, int32_t yo = 0,
                      int32_t frames = 1) {
        auto* sprite = new CSprite();  // the table owns it
        sprite->m_numFrames = frames;
        sprite->m_width = static_cast<int32_t>(right) + 1;
        sprite->m_height = static_cast<int32_t>(bottom) + 1;
        sprite->m_bbox = {left, top, right, bottom};
        sprite->m_bboxMode = SPRITE_BBOX_MANUAL;
        sprite->m_xOrigin = xo;
        sprite->m_yOrigin = yo;
        sprite->m_precise = false;
        return Sprite_Add(sprite, nullptr);
    }
    int32_t AddSolidObject(const char* name, int32_t sprite, bool solid, int32_t parent = -1) {
        int32_t object = AddObject(name, parent);
        Object(object)->m_nSpriteIndex = sprite;
        if (solid) Object(object)->m_Flags |= OBJECT_FLAG_SOLID;
        return object;
    }
    CInstance* PlaceWithSprite(int32_t object, float x, float y) {
        CInstance* instance = Place(object, x, y);
        return instance;
    }

    ZVRValue CallArgs(const char* name, std::vector<ZVRValue> values, ZVObjectBase* self = nullptr,
                      ZVObjectBase* other = nullptr) {
        int32_t index = -1;
        Code_Function_Find(name, &index);
        std::vector<ZVRValue*> pointers;
        for (ZVRValue& value : values) pointers.push_back(&value);
        ZVRValue result;
        ZVVQL_CallLegacyFunction(self, other != nullptr ? other : self, result,
                                 static_cast<int>(pointers.size()), index, pointers.data(), name);
        return result;
    }

    // The instance id of a reference result, -4 for the number noone.
    static int32_t Found(const ZVRValue& value) {
        if (value.kind == VALUE_REF) return value.val32;
        return static_cast<int32_t>(Number(value));
    }
};

}  // namespace instance_test
