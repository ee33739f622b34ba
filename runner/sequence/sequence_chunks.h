// The timeline, sequence and animation-curve chunks of the game file, kept until their
// readers are built.
#pragma once

#include "runner/gamedata/game_data_file.h"

extern GameDataChunk g_TimeLineChunk;   // "TMLN"
extern GameDataChunk g_SequenceChunk;   // "SEQN"
extern GameDataChunk g_AnimCurveChunk;  // "ACRV"

void TimeLine_Init();  // forgets the chunk and the timelines of an earlier load
bool TimeLine_Load(const GameDataChunk& chunk);
bool Sequence_Load(const GameDataChunk& chunk);
bool AnimCurve_Load(const GameDataChunk& chunk);
