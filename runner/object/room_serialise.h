// The room part of the game-state save (room_serialise.cpp): CRoom::Serialise and DeSerialise,
// and the layers' records within it.
#pragma once

#include <cstdint>

class CRoom;
class IBuffer;

namespace CLayerManager {
// Reads one layer record into a new layer, linked into the room by depth with its background,
// tilemap, sprite and tile elements; false when the record is damaged (the layer stays, partly
// read, for the room's disposal).
bool DeSerializeLayer(CRoom* room, IBuffer* buffer);
}  // namespace CLayerManager

// A new room read from the buffer for the room slot, its instances neither looked up by id nor
// on layers; null (a console line, nothing left behind) when the room part is damaged.
CRoom* Room_DeSerialiseNew(IBuffer* buffer, int32_t index);
// Disposes of a room that never ran: its instances without events, then the room.
void Room_Discard(CRoom* room);
