// The sequences of the game data: the "SEQN" chunk fills the sequence table (ids 0 to N - 1, the
// places of the chunk's record offsets), each record a sequence with its tracks (and their tags,
// curves, sub-tracks and keyframes), its broadcast messages, its event bindings and its moments.
// Sprites built on a sequence carry a record of the same form, read once the sprites are loaded.
// Every count, offset and text is checked against the file: a record that lies about its sizes
// ends the load with a message naming the chunk.
#pragma once

#include <cstdint>

#include "runner/gamedata/game_data_file.h"

class CSequence;

// Empties the sequence and curve tables, the track table and the track numbering (track ids are
// the order in which the load reads track records) before the game data is read.
void Sequence_Init();
// The "SEQN" reader.
bool Sequence_Load(const GameDataChunk& chunk);
// Fills the sequence from the record at a file offset; false with the failure recorded when the
// record lies outside the file or about its sizes.
bool LoadSequence(CSequence* sequence, uint32_t recordOffset);
// The sequences of the sprites that carry one (their sequence block: a skipped word, then a
// record): each sprite keeps its own sequence (not in the table) and takes its origin from it.
bool Sequence_LoadSpriteSequences();
// Binds the sequences' event methods and moment functions once the game's functions are known.
bool Sequence_Prepare();

// Track records may nest no deeper than this.
constexpr int32_t kMostLoadedTrackDepth = 256;
