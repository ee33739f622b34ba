// Sequence playback in rooms: what the sequence objects (runner/sequence) do with the room, its
// layers and its object instances. Once per step every sequence element of the current room
// moves its instance's head, wraps it, evaluates the track tree and applies it (graphic tracks
// pick their sprites, nested sequences play on a mapped head, audio tracks start and move sounds,
// instance tracks move, turn, scale, tint and animate the instances made for them), then the
// broadcast messages and moments passed are dispatched. The members of CSequenceManager and
// CSequenceInstance that touch rooms and instances are defined here.
#pragma once

#include <cstdint>

#include "runner/sequence/sequence.h"

struct CLayerSequenceElement;
class CInstance;
class CRoom;

// Broadcast messages of playing sequences, and those of sprite sequences: each message raises
// Other event 76 on the room's playing sequence instances and on every object instance that has
// it, with event_data holding "event_type", "element_id" and "message".
void ProcessMessageEvents();
void ProcessSpriteMessageEvents();

// The image animation of an instance whose sprite is built on a sequence (the new runtime): an
// image_index a script set is turned into a sequence position first; the position advances by
// image_speed times the playback scale at the sequence's speed, wraps by its mode (Animation End
// when it wrapped), gives image_index through the sprite-frames track and queues the sprite
// messages passed. False, with nothing done, for an instance whose sprite has no sequence.
bool AnimateSequenceSprite(CInstance* instance);

// The room's sequence element of an id, or null.
CLayerSequenceElement* SequenceElementOf(CRoom* room, int32_t elementId);
// The sequence element of the current room that shows the instance (cached in the instance), or
// -1.
int32_t SequenceInstanceElementID(CSequenceInstance* instance);
// A live object instance by id, or null (the sequence floor's hook).
ZVObjectBase* SequenceFindInstance(int32_t id);

// The run-time data of a sequence element: its sequence instance (with the element's sequence,
// head position and speed scale, listed with the room, its create event run); and its release
// (clean-up event, then the instance freed). False when no instance could be had.
bool BuildSequenceElementRuntimeData(CRoom* room, CLayerSequenceElement* element);
void CleanSequenceElementRuntimeData(CRoom* room, CLayerSequenceElement* element);
