#include "runner/sequence/sequence_chunks.h"

#include "runner/sequence/timeline.h"

GameDataChunk g_TimeLineChunk;
GameDataChunk g_SequenceChunk;
GameDataChunk g_AnimCurveChunk;

void TimeLine_Init() {
    g_TimeLineChunk = GameDataChunk();
    TimeLine_Free();
}

bool TimeLine_Load(const GameDataChunk& chunk) {
    g_TimeLineChunk = chunk;
    return true;
}

bool Sequence_Load(const GameDataChunk& chunk) {
    g_SequenceChunk = chunk;
    return true;
}

bool AnimCurve_Load(const GameDataChunk& chunk) {
    g_AnimCurveChunk = chunk;
    return true;
}
