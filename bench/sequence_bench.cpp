// Sequences and animation curves.
// - Curve channels evaluated at random positions: a Catmull-Rom channel (8 points, 16 samples a
//   segment: 113 cached points) and a Bezier channel (8 points with handles, 16 iterations: 225
//   cached points), each read through CAnimCurveChannel::Evaluate (the change-stamp check, then a
//   halving search over the cache and a straight-line interpolation), against GSL's
//   gsl_interp_linear with a gsl_interp_accel over the same cached points. Before measuring, both
//   are compared at every position: they must agree to float precision. Items are evaluations;
//   goal: at least as fast as GSL.
// - One frame of a room playing 200 sequence instances of 8 graphic tracks each (every track with
//   position, rotation, scale and colour sub-tracks, linearly interpolated): the whole playback
//   step (CSequenceManager::UpdateInstancesForRoom: heads, wrapping, evaluation nodes, track
//   evaluation, matrices, sprites, events), against the track evaluation alone (EvaluateTrack on
//   each track at each instance's head). Both are timed in the same runs, in interleaved blocks of
//   frames, each side reporting its fastest block. Items are tracks; goal: within 1.5 times.
// A table of nanoseconds per item and the engine/reference ratio follows the usual output
// (bench/support/bench_main.h).
#include <benchmark/benchmark.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_interp.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/core/run_globals.h"
#include "runner/object/layer.h"
#include "runner/object/room.h"
#include "runner/object/sequence_playback.h"
#include "runner/platform/timing.h"
#include "runner/sequence/anim_curve.h"
#include "runner/sequence/sequence.h"
#include "runner/sequence/sequence_chunks.h"
#include "tests/support/scene_game.h"
#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/image_encoders.h"
#include "tools/gamedata_writer/object_chunk.h"
#include "tools/gamedata_writer/room_chunk.h"
#include "tools/gamedata_writer/sequence_chunks.h"
#include "tools/gamedata_writer/sprite_chunk.h"
#include "tools/gamedata_writer/texture_chunks.h"

namespace {

// --- Curves ---

constexpr int32_t kPositions = 4096;
constexpr int32_t kCurvePoints = 8;

// A channel of its own points (the collector never sees it: it is made once and kept).
CAnimCurveChannel* MakeChannel(int32_t type, bool handles) {
    auto* channel = new CAnimCurveChannel();
    channel->m_type = type;
    channel->m_iterations = 16;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-50.0f, 50.0f);
    for (int32_t i = 0; i < kCurvePoints; ++i) {
        auto* point = new CCurvePoint();
        point->m_x = static_cast<float>(i) / (kCurvePoints - 1);
        point->m_value = value(random);
        if (handles) {  // short handles keep x rising along each segment
            point->m_inHandleX = -0.04f;
            point->m_inHandleY = -5.0f;
            point->m_outHandleX = 0.04f;
            point->m_outHandleY = 5.0f;
        }
        channel->m_points.push_back(point);
    }
    return channel;
}

struct Curve {
    CAnimCurveChannel* channel = nullptr;
    std::vector<double> xs, ys;  // the channel's cached points, for GSL
    gsl_interp* interp = nullptr;
    gsl_interp_accel* accel = nullptr;
    std::string disagreement;  // empty when GSL and the engine agree everywhere
};

const std::vector<float>& Positions() {
    static const std::vector<float> positions = [] {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> x(0.0f, 1.0f);
        std::vector<float> all(kPositions);
        for (float& p : all) p = x(random);
        return all;
    }();
    return positions;
}

// The channel, GSL's interpolation over its cache, and the check that both agree to float
// precision at every benchmark position.
Curve MakeCurve(int32_t type, bool handles) {
    Curve curve;
    curve.channel = MakeChannel(type, handles);
    int32_t count = 0;
    const CurveCachedPoint* points = curve.channel->GetCachedPoints(count);
    for (int32_t i = 0; i < count; ++i) {
        if (!curve.xs.empty() && points[i].x <= curve.xs.back()) {
            curve.disagreement = "the cached x values do not rise";
            return curve;
        }
        curve.xs.push_back(points[i].x);
        curve.ys.push_back(points[i].value);
    }
    gsl_set_error_handler_off();
    curve.interp = gsl_interp_alloc(gsl_interp_linear, curve.xs.size());
    curve.accel = gsl_interp_accel_alloc();
    if (gsl_interp_init(curve.interp, curve.xs.data(), curve.ys.data(), curve.xs.size()) != GSL_SUCCESS) {
        curve.disagreement = "GSL refused the points";
        return curve;
    }
    for (float x : Positions()) {
        float engine = curve.channel->Evaluate(x);
        double reference = gsl_interp_eval(curve.interp, curve.xs.data(), curve.ys.data(), x, curve.accel);
        double tolerance = 4.0 * FLT_EPSILON * std::max(1.0, std::fabs(reference));
        if (std::fabs(engine - reference) > tolerance) {
            char text[160];
            snprintf(text, sizeof text, "at %.9g the engine gives %.9g and GSL %.9g", x, engine, reference);
            curve.disagreement = text;
            return curve;
        }
    }
    return curve;
}

Curve& CatmullRom() {
    static Curve& curve = *new Curve(MakeCurve(ANIMCURVE_CATMULLROM, false));
    return curve;
}
Curve& Bezier() {
    static Curve& curve = *new Curve(MakeCurve(ANIMCURVE_BEZIER, true));
    return curve;
}

bool Agree(benchmark::State& state, const Curve& curve) {
    if (curve.disagreement.empty()) return true;
    BenchCannotRun(state, ("GSL and the engine disagree: " + curve.disagreement).c_str());
    return false;
}

void EngineCurve(benchmark::State& state, Curve& curve) {
    if (!Agree(state, curve)) return;
    const std::vector<float>& positions = Positions();
    for (auto _ : state) {
        float sum = 0.0f;
        for (float x : positions) sum += curve.channel->Evaluate(x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPositions);
}

void GslCurve(benchmark::State& state, Curve& curve) {
    if (!Agree(state, curve)) return;
    const std::vector<float>& positions = Positions();
    for (auto _ : state) {
        double sum = 0.0;
        for (float x : positions)
            sum += gsl_interp_eval(curve.interp, curve.xs.data(), curve.ys.data(), x, curve.accel);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPositions);
}

void BM_CatmullRom(benchmark::State& state) {
    EngineCurve(state, CatmullRom());
}
void BM_GslCatmullRom(benchmark::State& state) {
    GslCurve(state, CatmullRom());
}
void BM_Bezier(benchmark::State& state) {
    EngineCurve(state, Bezier());
}
void BM_GslBezier(benchmark::State& state) {
    GslCurve(state, Bezier());
}

// --- Playback ---

constexpr int32_t kInstances = 200;
constexpr int32_t kTracks = 8;
constexpr float kLength = 60.0f;

gamedata::SequenceKeyframe Keyframe(float at, std::vector<gamedata::SequenceKey> channels) {
    return {at, 1.0f, false, false, std::move(channels)};
}

// A real sub-track of the built-in parameter, channels 0 and 1 moving from `from` to `to` over
// the first half and back.
gamedata::SequenceTrack Parameter(const char* name, int32_t builtin, float from, float to) {
    gamedata::SequenceTrack track;
    track.type = gamedata::kRealTrack;
    track.name = name;
    track.builtinName = builtin;
    track.interpolation = 1;
    for (auto [at, value] :
         {std::pair{0.0f, from}, std::pair{kLength / 2, to}, std::pair{kLength - 1, from}}) {
        gamedata::SequenceKey x, y;
        x.value = value;
        y.channel = 1;
        y.value = value + 1;
        track.keyframes.push_back(Keyframe(at, {x, y}));
    }
    return track;
}

std::vector<uint8_t> WritePlaybackGame() {
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.version = gamedata::kVersion15Layouts;
    header.generation = 2;
    header.roomOrder = {0};
    header.gameSpeed = 60;
    gamedata::WriteGen8(writer, header);
    std::vector<uint8_t> white(8 * 8 * 4, 255);
    std::vector<gamedata::Ref> pages = gamedata::WriteTpag(writer, {{0, 0, 8, 8, 0, 0, 8, 8, 8, 8, 0}});
    gamedata::WriteTxtr(writer, {{0, 0, 8, 8, 0, false, gamedata::EncodeQoif(white.data(), 8, 8)}});
    gamedata::SpriteRecord sprite;
    sprite.name = "sSquare";
    sprite.width = sprite.height = 8;
    sprite.boxRight = sprite.boxBottom = 7;
    sprite.extended = true;
    sprite.frameItems = {pages[0]};
    gamedata::WriteSprt(writer, {sprite});
    gamedata::WriteObjt(writer, {}, header.version);

    gamedata::SequenceRecord sequence;
    sequence.name = "seqBench";
    sequence.loopMode = 1;
    sequence.length = kLength;
    sequence.playbackSpeed = 1;
    sequence.playbackSpeedType = 1;
    for (int32_t t = 0; t < kTracks; ++t) {
        gamedata::SequenceTrack graphic;
        graphic.type = gamedata::kGraphicTrack;
        graphic.name = "g" + std::to_string(t);
        gamedata::SequenceKey square;
        square.index = 0;
        graphic.keyframes = {{0, kLength, true, false, {square}}};
        gamedata::SequenceTrack blend;
        blend.type = gamedata::kColourTrack;
        blend.name = "blend_multiply";
        blend.builtinName = 10;
        blend.interpolation = 1;
        gamedata::SequenceKey white, red;
        white.colour = 0xFFFFFFFF;
        red.colour = 0xFF0000FF;
        blend.keyframes = {Keyframe(0, {white}), Keyframe(kLength / 2, {red})};
        graphic.subTracks = {Parameter("position", 14, 10.0f * t, 300), Parameter("rotation", 8, 0, 360),
                             Parameter("scale", 15, 1, 2), blend};
        sequence.tracks.push_back(graphic);
    }
    gamedata::WriteSeqn(writer, {sequence});

    gamedata::RoomRecord room;
    room.name = "rPlayback";
    gamedata::RoomLayer layer;
    layer.name = "Sequences";
    layer.id = 1;
    layer.type = 3;
    for (int32_t i = 0; i < kInstances; ++i) {
        gamedata::RoomSequenceElement element;
        element.name = "e" + std::to_string(i);
        element.sequence = 0;
        element.x = static_cast<float>(i % 20) * 30;
        element.y = static_cast<float>(i / 20) * 40;
        layer.sequenceElements.push_back(element);
    }
    room.layers = {layer};
    gamedata::WriteRoom(writer, {room});
    return writer.Finish();
}

struct Playback {
    scene_game::SceneGame game;
    std::string failure;
    bool ready = false;
    std::vector<CSequenceInstance*> instances;
    // The reference's own heads and records, and the top-level tracks it evaluates.
    std::vector<CSequenceBaseTrack*> tracks;
    std::vector<float> heads;
    std::vector<TrackEval> evals;
};

// Kept to the end of the benchmarks, and ended then (BenchAtEnd): the room's layers live in the
// layer manager's pools, which static destruction may take down first.
Playback* ReadyPlayback(benchmark::State& state) {
    static Playback& playback = *new Playback;
    [[maybe_unused]] static const bool ended = (BenchAtEnd([] { delete &playback; }), true);
    if (!playback.ready && playback.failure.empty()) {
        Timing_UseManualClock(true, 1000000);
        playback.failure = playback.game.StartFile(WritePlaybackGame());
        for (int32_t id : g_RunnerState.runRoom != nullptr ? g_RunnerState.runRoom->m_SeqElementIds
                                                           : std::vector<int32_t>{}) {
            CLayerSequenceElement* element = SequenceElementOf(g_RunnerState.runRoom, id);
            CSequenceInstance* instance =
                element != nullptr ? g_SequenceManager.GetInstanceFromID(element->m_instanceIndex) : nullptr;
            if (instance == nullptr) continue;
            // Spread the heads so the instances sit in different keyframes.
            instance->m_headPosition = static_cast<float>(playback.instances.size()) * kLength / kInstances;
            playback.instances.push_back(instance);
        }
        if (playback.failure.empty() && static_cast<int32_t>(playback.instances.size()) != kInstances)
            playback.failure =
                "the room holds " + std::to_string(playback.instances.size()) + " sequence instances";
        playback.ready = playback.failure.empty();
        if (playback.ready) {
            g_SequenceManager.UpdateInstancesForRoom(g_RunnerState.runRoom);  // nodes made, tracks set up
            CSequence* sequence = g_SequenceManager.GetSequenceFromID(0);
            for (CSequenceBaseTrack* track = sequence->m_pFirstTrack; track != nullptr;
                 track = track->m_pNext)
                playback.tracks.push_back(track);
            for (CSequenceInstance* instance : playback.instances)
                playback.heads.push_back(instance->m_headPosition);
            playback.evals.resize(playback.heads.size() * playback.tracks.size());
        }
    }
    if (!playback.ready) {
        BenchCannotRun(state, ("the room did not start: " + playback.failure).c_str());
        return nullptr;
    }
    return &playback;
}

// One frame of the reference: the same heads moving by one frame, each top-level track evaluated
// at its instance's head into a record of its own; nothing applied.
void EvaluationFrame(Playback& playback) {
    size_t slot = 0;
    for (float& head : playback.heads) {
        head += 1.0f;
        if (head >= kLength) head -= kLength;
        for (CSequenceBaseTrack* track : playback.tracks)
            track->EvaluateTrack(head, kLength, playback.evals[slot++], ~0u);
    }
    benchmark::DoNotOptimize(playback.evals.data());
}

void PlaybackFrame(Playback&) {
    g_SequenceManager.UpdateInstancesForRoom(g_RunnerState.runRoom);
}

// Both sides are measured in the same run of each benchmark, in interleaved blocks (a frame to
// warm the caches, then kFramesPerBlock timed frames), and each reports its fastest block: a
// moment of load on the shared machine, or the other side's data in the caches, falls on one
// block and not on the ratio.
constexpr int32_t kBlocks = 5;
constexpr int32_t kFramesPerBlock = 8;

using Frame = void (*)(Playback&);

// The engine's clock is the manual one here: blocks are timed by the system's.
double BlockSeconds(Playback& playback, Frame frame) {
    frame(playback);
    auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < kFramesPerBlock; ++i) frame(playback);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void MeasureFrames(benchmark::State& state, Frame measured, Frame other) {
    Playback* playback = ReadyPlayback(state);
    if (playback == nullptr) return;
    for (auto _ : state) {
        double best = 0.0;
        for (int32_t block = 0; block < kBlocks; ++block) {
            // The two sides take turns at going first.
            if (block % 2 == 0) BlockSeconds(*playback, other);
            double seconds = BlockSeconds(*playback, measured);
            if (block % 2 == 1) BlockSeconds(*playback, other);
            if (block == 0 || seconds < best) best = seconds;
        }
        state.SetIterationTime(best);
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerBlock * kInstances * kTracks);
}

// The whole playback step.
void BM_PlaybackFrame(benchmark::State& state) {
    MeasureFrames(state, PlaybackFrame, EvaluationFrame);
}

// The track evaluation alone.
void BM_EvaluationOnly(benchmark::State& state) {
    MeasureFrames(state, EvaluationFrame, PlaybackFrame);
}

BENCHMARK(BM_CatmullRom);
BENCHMARK(BM_GslCatmullRom);
BENCHMARK(BM_Bezier);
BENCHMARK(BM_GslBezier);
BENCHMARK(BM_PlaybackFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluationOnly)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per item",
        {"gsl", "evaluation alone"},
        {{"Catmull-Rom channel, per evaluation", "BM_CatmullRom", {"BM_GslCatmullRom", ""}},
         {"Bezier channel, per evaluation", "BM_Bezier", {"BM_GslBezier", ""}},
         {"playback frame, 200 instances x 8 tracks, per track",
          "BM_PlaybackFrame/manual_time",
          {"", "BM_EvaluationOnly/manual_time"}}}};
    return table;
}
