// Encoder of the object chunk "OBJT": a count of object indices, one offset per index (0 for
// an index without an object), and the object records. A record holds the name, sprite,
// flags, depth, parent and mask, the physics block for format version 6 and later (friction,
// awake and kinematic from version 9), then one event list per event type; an event record is
// its subtype, an action count and the offset of its first action record, whose code index
// sits at byte 32.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

struct ObjectEvent {
    int32_t type = 0;
    int32_t subtype = 0;
    std::optional<int32_t> codeIndex = 0;  // empty: no action record (offset 0)
};

struct ObjectRecord {
    bool present = true;              // false: offset 0, no object at this index
    std::optional<std::string> name;  // empty: name offset 0
    int32_t sprite = -1;
    bool visible = true;
    bool managed = false;
    bool solid = false;
    int32_t depth = 0;
    bool persistent = false;
    int32_t parent = -1;
    int32_t mask = -1;
    // Physics (format version 6 and later; the last three from version 9).
    bool usesPhysics = false;
    bool sensor = false;
    int32_t shape = 1;
    float density = 0.5f;
    float restitution = 0.1f;
    int32_t group = 0;
    float linearDamping = 0.1f;
    float angularDamping = 0.1f;
    float friction = 0.2f;
    bool awake = true;
    bool kinematic = false;
    std::vector<std::pair<float, float>> vertices;
    // Events in file order; each type's list keeps that order. Lists are written for the types
    // 0 to eventTypeCount - 1 (by default up to the highest type used, at least 15 lists).
    std::vector<ObjectEvent> events;
    std::optional<int32_t> eventTypeCount;
};

// `version` is the format version of the file's header: it decides the record layout.
void WriteObjt(GameDataWriter& writer, const std::vector<ObjectRecord>& objects, int version);

// The body of an event record (after an object event's subtype; a timeline moment's record is
// the body alone): an action count and the offset of the first action record, whose code index
// sits at byte 32. Empty: no action (offset 0).
void WriteEventBody(Blob& blob, std::optional<int32_t> codeIndex);

}  // namespace gamedata
