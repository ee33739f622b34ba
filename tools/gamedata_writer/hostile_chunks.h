// Encoders of hostile game data, for the loader's tests and the fuzzer's seeds: an object chunk
// whose offsets name one record, one event list and one event record over and over, a chunk that
// is a counted list of the offsets of any places, and long parent chains.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"
#include "tools/gamedata_writer/object_chunk.h"

namespace gamedata {

// The shape of an aliased object chunk: a reader that follows every offset makes
// objects × eventTypes × events events from a chunk of a few bytes per offset.
struct AliasedObjects {
    uint32_t objects = 1;     // object offsets, all naming one record
    uint32_t eventTypes = 1;  // that record's event-type offsets, all naming one event list
    uint32_t events = 1;      // that list's event offsets, all naming one event record
    uint32_t vertices = 0;    // physics points of the record (format version 6 and later)
};

void WriteAliasedObjt(GameDataWriter& writer, const AliasedObjects& shape, int version);

// A chunk that holds a count and the offsets of `places`, in order (a place may repeat).
void WriteOffsetList(GameDataWriter& writer, std::string_view tag, const std::vector<Ref>& places);

// `depth` objects, each the parent of the next ("link0" the root), with `events` each and at
// most `eventTypes` event lists per record. A chain of 20,000 takes under 3 MB.
std::vector<ObjectRecord> ParentChain(uint32_t depth, const std::vector<ObjectEvent>& events = {},
                                      int32_t eventTypes = 5);

}  // namespace gamedata
