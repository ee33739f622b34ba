// Sequences playing in a room, from a writer-built game file: sequence elements on layers play
// every step (graphic, instance, audio, real and colour tracks, moments and broadcast messages),
// draw on the headless context (a clip mask included), answer the layer sequence builtins, and a
// sprite built on a sequence takes its origin from it and raises its messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/audio/audio_engine.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/gc_thread.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/core/scripts.h"
#include "runner/core/stack_trace.h"
#include "runner/core/vars_table.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/instance.h"
#include "runner/object/layer.h"
#include "runner/object/layer_manager.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/object/sequence_playback.h"
#include "runner/platform/timing.h"
#include "runner/render/graphics_display.h"
#include "runner/render/gui_view.h"
#include "runner/render/surface_table.h"
#include "runner/render/window_views.h"
#include "runner/run/game_start.h"
#include "runner/run/main_loop.h"
#include "runner/sequence/sequence.h"
#include "runner/sprite/sprite_table.h"
#include "tests/support/builtin_call.h"
#include "tests/support/loaded_sounds.h"
#include "tests/support/recording_console.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scene_game.h"
#include "tests/support/scoped_value.h"
#include "tests/support/sequence_objects.h"
#include "tests/support/test_values.h"
#include "tools/gamedata_writer/audio_chunks.h"
#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/image_encoders.h"
#include "tools/gamedata_writer/object_chunk.h"
#include "tools/gamedata_writer/options_chunk.h"
#include "tools/gamedata_writer/room_chunk.h"
#include "tools/gamedata_writer/script_chunks.h"
#include "tools/gamedata_writer/sequence_chunks.h"
#include "tools/gamedata_writer/sprite_chunk.h"
#include "tools/gamedata_writer/texture_chunks.h"

namespace sequence_room_test {
namespace {

using namespace gamedata;
using test_values::Num;

// What the game's code saw: the broadcasts ("type element message") and the moments.
std::vector<std::string> g_heard;

// Gives "?" for a missing key, so a broadcast without one of its fields shows up in the compared
// text instead of crashing the test. Numbers lose their fraction. The key string is made for the
// look-up and freed at once, as the store found belongs to the map.
std::string MapText(CDS_Map* map, const char* key) {
    RValue name;
    ZVCreateString(&name, key);
    MapStore* store = map->Find(&name);
    FREE_RValue(&name);
    if (store == nullptr) return "?";
    if (store->m_Value.Kind() == VALUE_STRING) return RefString_Text(store->m_Value.pRefString);
    return std::to_string(static_cast<int64_t>(store->m_Value.val));
}

// Runs as the listener's broadcast event. The texts are copied out of the map here because
// event_data is back at -1 once the dispatch is over, which the step-by-step test checks after
// each row.
void Listener_Broadcast(ZVObjectBase*, ZVObjectBase*) {
    CDS_Map* map = GetDsMap(g_RunningEvent.eventData);
    if (map == nullptr) {
        g_heard.push_back("no event_data");
        return;
    }
    g_heard.push_back(MapText(map, "event_type") + " " + MapText(map, "element_id") + " " +
                      MapText(map, "message"));
}

// Records whether the moment ran with the sequence instance as self, which is what the
// step-by-step test expects. The result is handed back as it came in.
ZVRValue& Script_Moment(ZVObjectBase* self, ZVObjectBase*, ZVRValue& result, int, ZVRValue**) {
    bool fromSequence = self != nullptr && self->m_kind == OBJECT_KIND_SEQUENCE_INSTANCE;
    g_heard.push_back(std::string("moment ") + (fromSequence ? "on its instance" : "elsewhere"));
    return result;
}

// The order is part of the game file: WriteSequenceGame names code entry i after function i, the
// listener's event refers to entry 0 and the script to entry 1. A function put in between shifts
// those numbers.
SZVCodeFunc g_functions[] = {
    {"vql_Object_oListener_Other_76", Listener_Broadcast},
    {"vql_Script_scr_moment", static_cast<PFUNC_ZVC_SCRIPT>(Script_Moment)},
};

void SequenceInitLLVM(SLLVMVars* vars) {
    // Must equal the length of g_functions, and so must the number of code entries that
    // WriteSequenceGame writes.
    vars->nZVCode = 2;
    vars->pVQLFuncs = g_functions;
    vars->ppZVStackTrace = &SZVStackTrace::s_pStart;
}

// These values are positions in the lists that WriteSequenceGame writes. The sprites and objects
// are filled in by these names, but the sequences are passed to WriteSeqn as a plain list that has
// to keep the order of the third enum.
enum : int32_t { SPR_RED, SPR_ANIM, SPR_STRIP, SPR_WHITE, SPR_SEQUENCED };
enum : int32_t { OBJ_ACTOR, OBJ_LISTENER, OBJ_WALKER };
enum : int32_t { SEQ_MAIN, SEQ_CLIP, SEQ_HALF, SEQ_EVENTS };
constexpr uint32_t kRoomColour = 0x202020;
constexpr int32_t kClipX = 400, kClipY = 100;

SequenceKey Key(int32_t index) {
    SequenceKey key;
    key.index = index;
    return key;
}
SequenceKeyframe Keyframe(float at, float length, std::vector<SequenceKey> channels, bool stretch = false) {
    return {at, length, stretch, false, std::move(channels)};
}
// A real sub-track of constant values in channels 0 and 1 (one-frame keys).
SequenceTrack Parameter(const char* name, int32_t builtin,
                        std::vector<std::pair<float, std::pair<float, float>>> keys,
                        int32_t interpolation = 0) {
    SequenceTrack track;
    track.type = kRealTrack;
    track.name = name;
    track.builtinName = builtin;
    track.interpolation = interpolation;
    // One entry makes one keyframe that holds both values: {10, {200, 50}} becomes a key at frame
    // 10 with 200 in channel 0 and 50 in channel 1.
    for (const auto& [at, values] : keys) {
        SequenceKey x, y;
        x.channel = 0;
        x.value = values.first;
        y.channel = 1;
        y.value = values.second;
        track.keyframes.push_back(Keyframe(at, 1, {x, y}));
    }
    return track;
}

// A 20-frame sequence that does not loop, with a track of each kind the step-by-step test watches.
// That test's table is worked out from the numbers here, so a changed frame or position has to be
// changed in both places.
SequenceRecord MainSequence() {
    SequenceRecord sequence;
    sequence.name = "seqMain";
    sequence.playbackSpeed = 1;
    sequence.playbackSpeedType = 1;  // per game frame: one frame a step
    sequence.length = 20;
    // The animated sprite, moved from x 100 to 200 over ten frames, at y 50, tinted white.
    SequenceTrack graphic;
    graphic.type = kGraphicTrack;
    graphic.name = "gAnim";
    graphic.keyframes = {Keyframe(0, 20, {Key(SPR_ANIM)})};
    // The last argument makes the values run evenly between the keys: at frame 5 x is 150. After
    // the last key x stays at 200 up to the end of the sequence.
    SequenceTrack position = Parameter("position", 14, {{0, {100, 50}}, {10, {200, 50}}}, 1);
    SequenceTrack blend;
    blend.type = kColourTrack;
    blend.name = "blend_multiply";
    blend.builtinName = 10;
    SequenceKey white;
    white.colour = 0xFFFFFFFF;
    // The key is one frame long, but the stretch flag makes it hold for the whole sequence, so the
    // tint does not end after frame 0.
    blend.keyframes = {Keyframe(0, 1, {white}, true)};
    graphic.subTracks = {position, blend};
    // The actor, placed at (300, 60).
    SequenceTrack actor;
    actor.type = kInstanceTrack;
    actor.name = "iActor";
    actor.keyframes = {Keyframe(0, 20, {Key(OBJ_ACTOR)})};
    actor.subTracks = {Parameter("position", 14, {{0, {300, 60}}})};
    // A sound from frame 5 to frame 10.
    SequenceTrack sound;
    sound.type = kAudioTrack;
    sound.name = "aSound";
    // Key(0) names the first sound of the game file, "sndBeat".
    SequenceKey voice = Key(0);
    voice.playbackMode = 1;
    sound.keyframes = {Keyframe(5, 5, {voice})};
    sequence.tracks = {graphic, actor, sound};
    SequenceKey hello, end, moment;
    hello.messages = {"hello"};
    end.messages = {"end"};
    moment.moment = "vql_Script_scr_moment";
    // A key fires in the step that leaves its frame: "hello" at 4 is heard as the head goes from 4
    // to 5, and the moment at 3 as it goes from 3 to 4. The key at 20 lies on the sequence's end
    // and is heard when the head arrives there.
    sequence.messages = {Keyframe(4, 0, {hello}), Keyframe(20, 0, {end})};
    sequence.moments = {Keyframe(3, 0, {moment})};
    return sequence;
}

// The strip cut by a white square: only its second (green) eighth shows.
SequenceRecord ClipSequence() {
    SequenceRecord sequence;
    sequence.name = "seqClip";
    sequence.length = 10;
    sequence.playbackSpeedType = 1;
    auto graphicAt = [](int32_t sprite, float x) {
        SequenceTrack graphic;
        graphic.type = kGraphicTrack;
        graphic.keyframes = {Keyframe(0, 10, {Key(sprite)}, true)};
        graphic.subTracks = {Parameter("position", 14, {{0, {x, 0}}})};
        return graphic;
    };
    // The clip track draws nothing of its own. Its mask child holds the 8-pixel white square at x
    // 8, and its subject child the 32-pixel strip at x 0, so what shows is x 8 to 15 of the strip.
    SequenceTrack mask, subject, clip;
    mask.type = kClipMaskMaskTrack;
    mask.subTracks = {graphicAt(SPR_WHITE, 8)};
    subject.type = kClipMaskSubjectTrack;
    subject.subTracks = {graphicAt(SPR_STRIP, 0)};
    clip.type = kClipMaskTrack;
    clip.subTracks = {mask, subject};
    sequence.tracks = {clip};
    return sequence;
}

// Broadcasts at frames 0, 1, 2, 10, 15, 20, 28, 29 and 30 of a 30-frame loop.
SequenceRecord EventsSequence() {
    SequenceRecord sequence;
    sequence.name = "seqEvents";
    sequence.loopMode = 1;
    sequence.length = 30;
    sequence.playbackSpeed = 1;
    sequence.playbackSpeedType = 1;
    // The keys sit on and beside the points where a step could lose or repeat one: both ends of
    // the loop (0 and 30), their neighbours, and 10 and 20, where the backward test stops and
    // starts. Each message names its own frame, so the expected lists read as frame numbers.
    for (int32_t at : {0, 1, 2, 10, 15, 20, 28, 29, 30}) {
        SequenceKey key;
        key.messages = {"m" + std::to_string(at)};
        sequence.messages.push_back(Keyframe(static_cast<float>(at), 0, {key}));
    }
    return sequence;
}

// Builds the whole game in memory: one room with a listener, a walker and three sequence elements,
// plus a list with a fourth sequence. Records refer to each other by position, and the sprites
// need the references that WriteTpag returns, so the texture page items have to be written before
// the sprites.
std::vector<uint8_t> WriteSequenceGame() {
    GameDataWriter writer;
    Gen8Header header;
    // The same version goes to WriteCode and WriteObjt below, so that those chunks are laid out as
    // the header announces.
    header.version = kVersion15Layouts;
    header.generation = 2;
    header.roomOrder = {0};
    header.maxInstanceId = 200000;
    // Sixty steps a second is what turns a sequence of 30 frames a second into half a frame a
    // step, as the head-speed test expects for SEQ_HALF.
    header.gameSpeed = 60;
    WriteGen8(writer, header);
    GameOptions options;
    options.Set(kOptionNewAudio);
    WriteOptn(writer, options);
    std::vector<CodeEntry> entries(2);
    for (int32_t i = 0; i < 2; ++i) {
        entries[i].name = g_functions[i].pName;
        // A token body of one instruction: the entries are there for their names, and the native
        // functions in g_functions do the work.
        entries[i].bytecode = {kPushInstruction, 0};
    }
    WriteCode(writer, entries, header.version);
    // The 1 is the code index, which leads to Script_Moment, the second of g_functions.
    WriteScpt(writer, {{"vql_Script_scr_moment", 1}});

    // A 40 x 8 page: red, green, blue, yellow and white squares.
    const uint8_t squares[5][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 40; ++x)
            rgba.insert(rgba.end(), {squares[x / 8][0], squares[x / 8][1], squares[x / 8][2], 255});
    // Items 0 to 4 are the single squares from left to right. Item 5, added after the loop, spans
    // the first four squares as one 32-pixel image for the strip.
    std::vector<TexturePageItem> items;
    for (int16_t i = 0; i < 5; ++i)
        items.push_back({static_cast<int16_t>(8 * i), 0, 8, 8, 0, 0, 8, 8, 8, 8, 0});
    items.push_back({0, 0, 32, 8, 0, 0, 32, 8, 32, 8, 0});
    std::vector<Ref> pages = WriteTpag(writer, items);
    WriteTxtr(writer, {{0, 0, 40, 8, 0, false, EncodeQoif(rgba.data(), 40, 8)}});
    std::vector<SpriteRecord> sprites(5);
    const char* names[] = {"sRed", "sAnim", "sStrip", "sWhite", "sSequenced"};
    for (int32_t i = 0; i < 5; ++i) {
        sprites[i].name = names[i];
        sprites[i].width = sprites[i].height = 8;
        sprites[i].boxRight = sprites[i].boxBottom = 7;
        sprites[i].collisionKind = 0;
        sprites[i].extended = true;
        // With these two fields the image advances one frame in each step, so sAnim shows frame
        // (head modulo 4), the rule behind the frame numbers in the step-by-step test.
        sprites[i].playbackSpeed = 1;
        sprites[i].playbackSpeedType = 1;
    }
    sprites[SPR_RED].frameItems = {pages[0]};
    sprites[SPR_ANIM].frames = 4;
    // Red, green, blue, yellow: the step-by-step test looks up the expected pixel in a list of the
    // same order.
    sprites[SPR_ANIM].frameItems = {pages[0], pages[1], pages[2], pages[3]};
    sprites[SPR_STRIP].width = 32;
    sprites[SPR_STRIP].frameItems = {pages[5]};
    sprites[SPR_WHITE].frameItems = {pages[4]};
    sprites[SPR_SEQUENCED].frameItems = {pages[1]};
    // A sprite built on a looping two-frame sequence with its origin at (4, 4) and a message at 1.
    SequenceRecord own;
    // Two frames at one frame a step make a loop of two steps, so the message at frame 1 is due
    // once in every two steps.
    own.loopMode = 1;
    own.length = 2;
    own.playbackSpeed = 1;
    own.playbackSpeedType = 1;
    own.xorigin = own.yorigin = 4;
    SequenceTrack frames;
    frames.type = kSpriteFramesTrack;
    frames.keyframes = {Keyframe(0, 2, {Key(0)})};
    own.tracks = {frames};
    SequenceKey fromSprite;
    fromSprite.messages = {"from the sprite"};
    own.messages = {Keyframe(1, 0, {fromSprite})};
    sprites[SPR_SEQUENCED].sequence = own;
    WriteSprt(writer, sprites);

    WriteSond(writer, {SoundRecord{"sndBeat", kSoundWav, "", 1.0f, 0, 0}});
    // One second of silence: 22050 samples of 2 bytes. That is far longer than the five frames the
    // key lasts, so when the sound stops at frame 10 it is the key that ended it and not the end
    // of the data.
    WriteAudo(writer, {WavImage(1, 16, 22050, std::vector<uint8_t>(22050 * 2, 0))});

    std::vector<ObjectRecord> objects(3);
    objects[OBJ_ACTOR].name = "oActor";
    objects[OBJ_ACTOR].sprite = SPR_RED;
    objects[OBJ_LISTENER].name = "oListener";
    // Event type 7, number 76, run by code entry 0, which is Listener_Broadcast. Without an
    // instance of this object in the room no broadcast would reach g_heard.
    objects[OBJ_LISTENER].events = {{7, 76, 0}};
    objects[OBJ_WALKER].name = "oWalker";
    objects[OBJ_WALKER].sprite = SPR_SEQUENCED;
    WriteObjt(writer, objects, header.version);

    // No playback speed is set, so the record's defaults apply. The head-speed test counts on them
    // giving 30 frames a second.
    SequenceRecord half;
    half.name = "seqHalf";
    half.loopMode = 1;
    half.length = 10;
    // Keep this order equal to SEQ_MAIN, SEQ_CLIP, SEQ_HALF, SEQ_EVENTS, since the room's elements
    // and the tests name the sequences by these positions.
    WriteSeqn(writer, {MainSequence(), ClipSequence(), half, EventsSequence()});

    RoomRecord room;
    room.name = "rSequences";
    room.colour = kRoomColour;
    // The ids come back in the layer's list below, and 100002 is the number expected in the
    // walker's "sprite event" texts. The walker stands at (500, 400), away from the pixels the
    // tests probe.
    room.instances = {{0, 0, OBJ_LISTENER, 100001}, {500, 400, OBJ_WALKER, 100002}};
    RoomLayer instances;
    instances.name = "Instances";
    instances.id = 1;
    instances.depth = -10;
    instances.instances = {100001, 100002};
    RoomLayer sequences;
    sequences.name = "Sequences";
    sequences.id = 2;
    sequences.type = 3;
    sequences.depth = 0;
    RoomSequenceElement main, clip, events;
    main.name = "main";
    main.sequence = SEQ_MAIN;
    clip.name = "clip";
    clip.sequence = SEQ_CLIP;
    clip.x = kClipX;
    clip.y = kClipY;
    events.name = "events";
    events.sequence = SEQ_EVENTS;
    sequences.sequenceElements = {main, clip, events};
    room.layers = {instances, sequences};
    room.sequences = {SEQ_HALF};  // the room's "Sequence" layer
    WriteRoom(writer, {room});
    return writer.Finish();
}

class SequenceRoomTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The clock is put under manual control before the game starts, so that the timing of the
        // steps does not depend on the speed of the machine.
        Timing_UseManualClock(true, 1000000);
        g_heard.clear();
        // StartFile answers with an error text, and an empty one means success. Comparing it with
        // "" prints the reason when the file is refused.
        ASSERT_EQ(m_game.StartFile(WriteSequenceGame(), SequenceInitLLVM), "");
    }
    void TearDown() override {
        // A negative id means there is no application surface to free.
        if (g_RunGlobals.applicationSurface >= 0) GR_Surface_Free(g_RunGlobals.applicationSurface, true);
        {
            // The collected objects (the sequences among them) go as at the runner's end.
            ConsoleRecording quiet;
            // The room is ended first, then the objects are freed, and after that the full
            // collection runs and the collector is shut down. All of it happens before
            // m_game.Stop(), while the game's data is still loaded. A test that ended the game
            // itself skips this call.
            if (g_RunnerState.running || g_RunnerState.runRoom != nullptr) Run_EndGame();
            FreeAllObjects();
            DoFullGC();
            ResetGC();
            EndGCThread();
        }
        m_game.Stop();
        FreeLoadedSounds();
        Timing_UseManualClock(false);
        RenderTest::TearDown();
    }
    // The room's sequence element playing a sequence, and its instance.
    static CLayerSequenceElement* Element(int32_t sequence) {
        // Returns the first match. After a script has made a second element of the same sequence,
        // use the id that layer_sequence_create returned to reach the new one.
        for (int32_t id : g_RunnerState.runRoom->m_SeqElementIds) {
            CLayerSequenceElement* element = SequenceElementOf(g_RunnerState.runRoom, id);
            if (element != nullptr && element->m_sequenceIndex == sequence) return element;
        }
        return nullptr;
    }
    static CSequenceInstance* Instance(int32_t sequence) {
        // The element holds only an index, so the instance is looked up anew in each call. A
        // missing element gives null, which Node() passes on as "no node".
        CLayerSequenceElement* element = Element(sequence);
        return element != nullptr ? g_SequenceManager.GetInstanceFromID(element->m_instanceIndex) : nullptr;
    }
    // The evaluation node of a top-level track (in the sequence's list order).
    static TrackEvalNode* Node(int32_t sequence, int32_t type) {
        CSequenceInstance* instance = Instance(sequence);
        for (TrackEvalNode* node = instance != nullptr ? instance->m_pActiveTracks : nullptr; node != nullptr;
             node = node->m_pNext) {
            // Matches by track type, so it finds one node for each type. The main sequence has one
            // graphic, one instance and one audio track at the top level, which makes the answer
            // unambiguous there.
            if (node->m_pTrack != nullptr && node->m_pTrack->m_type == type) return node;
        }
        return nullptr;
    }
    // Reads the number field whatever the kind of the result, so it suits builtins that return a
    // number. The result is released after its value has been copied.
    static double Call(const char* name, std::vector<RValue> args) {
        RValue result = CallBuiltin(name, args);
        double value = result.val;
        FREE_RValue(&result);
        return value;
    }
    // Filters everything recorded since SetUp, not just the last step. Tests that need the news of
    // one step remember the size of g_heard before it.
    static std::vector<std::string> Heard(const char* prefix) {
        std::vector<std::string> heard;
        for (const std::string& line : g_heard) {
            if (line.rfind(prefix, 0) == 0) heard.push_back(line);
        }
        return heard;
    }

    // GoogleTest builds the fixture before SetUp and destroys it after TearDown, so the scoped
    // values below are in force while the game starts and stops, and the old ones return
    // afterwards.
    scene_game::SceneGame m_game;
    ScopedValue<int32_t> m_app{g_RunGlobals.applicationSurface, kNoApplicationSurface};
    ScopedValue<int32_t> m_aw{g_GameHeader.applicationWidth, kWidth},
        m_ah{g_GameHeader.applicationHeight, kHeight};
    ScopedValue<bool> m_keep{g_GraphicsContext.keepAspectRatio, false};
};

// Each row gives the state after the head has reached a given frame. The graphic's x is 100 + 10 *
// head up to 200, and its frame is head modulo 4: at head 9 that makes x 190 and frame 1.
TEST_F(SequenceRoomTest, ThePlayingSequenceDrivesItsTracksStepByStep) {
    CSequenceInstance* instance = Instance(SEQ_MAIN);
    ASSERT_NE(instance, nullptr) << "the element's instance is made when the room starts";
    int32_t elementId = Element(SEQ_MAIN)->m_id;
    struct Row {
        float head;
        int32_t frame;  // of the animated sprite
        float x;        // of the graphic track
        bool voice;
        std::vector<std::string> heard;  // new in this step
    };
    // The element's id is part of the text because the events sequence broadcasts in the same
    // steps; the prefix tells the two apart.
    const std::string mainEvent = "sequence event " + std::to_string(elementId) + " ";
    const Row rows[] = {
        {1, 1, 110, false, {}},
        {2, 2, 120, false, {}},
        {3, 3, 130, false, {}},
        {4, 0, 140, false, {"moment on its instance"}},
        {5, 1, 150, true, {mainEvent + "hello"}},
        {6, 2, 160, true, {}},
        {9, 1, 190, true, {}},
        {10, 2, 200, false, {}},
        {19, 3, 200, false, {}},
        {20, 0, 200, false, {mainEvent + "end"}},
        {20, 0, 200, false, {}},  // finished: the head stays, nothing fires again
    };
    float lastHead = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.head);
        // Rows may skip frames: from head 6 to 9 three steps run, and what was heard in all three
        // counts for that row. The repeated head 20 would give no steps, so it gets one, to show
        // that a finished sequence stays still.
        int32_t steps = row.head > lastHead ? static_cast<int32_t>(row.head - lastHead) : 1;
        lastHead = row.head;
        size_t before = g_heard.size();
        for (int32_t i = 0; i < steps; ++i) MainLoop_Process();
        EXPECT_EQ(instance->m_headPosition, row.head);
        TrackEvalNode* graphic = Node(SEQ_MAIN, kGraphicTrack);
        ASSERT_NE(graphic, nullptr);
        EXPECT_EQ(graphic->m_eval.spriteIndex, SPR_ANIM);
        EXPECT_FLOAT_EQ(graphic->m_eval.posx, row.x);
        // The sprite is 8 x 8 and drawn from its top-left corner at (x, 50), so the probe at (x +
        // 4, 54) lies in its middle.
        EXPECT_EQ(PixelAt(static_cast<int32_t>(row.x) + 4, 54),
                  std::vector<uint32_t>(
                      {Rgba(255, 0, 0), Rgba(0, 255, 0), Rgba(0, 0, 255), Rgba(255, 255, 0)})[row.frame])
            << "frame " << row.frame << " drawn at its place";
        // The sequence has one instance track, so the first entry of the map is the actor.
        CInstance* actor = CInstance::Find(instance->m_controlledInstances.begin()->second.instanceId);
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->i_x, 300.0f);
        EXPECT_EQ(actor->i_y, 60.0f);
        TrackEvalNode* sound = Node(SEQ_MAIN, kAudioTrack);
        ASSERT_NE(sound, nullptr);
        // Outside its key the track may have no sound at all. The index is tested first so that a
        // negative one is not passed to the audio engine.
        EXPECT_EQ(sound->m_eval.soundIndex >= 0 && Audio_SoundIsPlaying(sound->m_eval.soundIndex), row.voice);
        std::vector<std::string> heard;  // the main element's broadcasts and the moments
        for (size_t i = before; i < g_heard.size(); ++i) {
            if (g_heard[i].rfind(mainEvent, 0) == 0 || g_heard[i].rfind("moment", 0) == 0)
                heard.push_back(g_heard[i]);
        }
        EXPECT_EQ(heard, row.heard);
        EXPECT_EQ(g_RunningEvent.eventData, -1) << "event_data holds a map only during a dispatch";
    }
    EXPECT_TRUE(instance->m_finished);
    EXPECT_EQ(Call("sequence_instance_exists", {Num(SEQ_MAIN)}), 1) << "a finished instance still exists";
    EXPECT_EQ(Call("layer_sequence_is_finished", {Num(Element(SEQ_MAIN)->m_id)}), 1);
}

TEST_F(SequenceRoomTest, AClipMaskShowsItsSubjectOnlyWhereItsMaskDraws) {
    // One step is needed before the probes, since it is the step that draws the room.
    MainLoop_Process();
    const uint32_t room = Rgba(0x20, 0x20, 0x20);
    // Each probe lies inside another 8-pixel square of the strip: 3 in the red one, 11 in green,
    // 20 in blue and 29 in yellow. The room's colour at a probe means that nothing was drawn
    // there.
    const struct {
        int32_t x;
        uint32_t colour;
        const char* what;
    } probes[] = {
        {kClipX + 3, room, "the strip's red part lies outside the mask"},
        {kClipX + 11, Rgba(0, 255, 0), "its green part inside"},
        {kClipX + 20, room, "its blue part outside"},
        {kClipX + 29, room, "its yellow part outside"},
    };
    for (const auto& p : probes) EXPECT_EQ(PixelAt(p.x, kClipY + 4), p.colour) << p.what;
}

TEST_F(SequenceRoomTest, HeadSpeedsMessagesAndTheLayerBuiltins) {
    // 30 frames a second at 60 steps a second: half a frame a step.
    MainLoop_Process();
    EXPECT_FLOAT_EQ(Instance(SEQ_HALF)->m_headPosition, 0.5f);
    EXPECT_NE(CLayerManager::GetLayerFromName(g_RunnerState.runRoom, "Sequence"), nullptr)
        << "the room's sequence list";

    double events = Element(SEQ_EVENTS)->m_id;
    std::string prefix = "sequence event " + std::to_string(static_cast<int32_t>(events)) + " ";
    // Runs one step and returns this element's messages in the order they fired, without the
    // common prefix, so the lists below hold just the message texts.
    auto stepHearing = [&] {
        size_t before = g_heard.size();
        MainLoop_Process();
        std::vector<std::string> messages;
        for (size_t i = before; i < g_heard.size(); ++i) {
            if (g_heard[i].rfind(prefix, 0) == 0) messages.push_back(g_heard[i].substr(prefix.size()));
        }
        return messages;
    };
    // Looping over the end from 28 to 2 in one step.
    Call("layer_sequence_headpos", {Num(events), Num(28)});
    // 28 + 4 is 32, which is 2 past the end of the 30-frame loop. The keys at 30 and at 0 both
    // fire on the way round, while the one at 2 waits, because a step leaves out the frame it
    // stops on.
    Call("layer_sequence_speedscale", {Num(events), Num(4)});
    EXPECT_EQ(stepHearing(), (std::vector<std::string>{"m28", "m29", "m30", "m0", "m1"}));
    EXPECT_EQ(Call("layer_sequence_get_headpos", {Num(events)}), 2);
    // Backwards from 20 to 10: 20 and 15, and 10 only in the next step.
    Call("layer_sequence_headpos", {Num(events), Num(20)});
    Call("layer_sequence_headdir", {Num(events), Num(-0.1)});
    Call("layer_sequence_speedscale", {Num(events), Num(10)});
    // The builtin keeps the sign and not the size: -0.1 was set and -1 is read back.
    EXPECT_EQ(Call("layer_sequence_get_headdir", {Num(events)}), -1);
    EXPECT_EQ(stepHearing(), (std::vector<std::string>{"m20", "m15"}));
    // Paused: nothing moves and nothing fires; it still counts as playing its sequence.
    Call("layer_sequence_pause", {Num(events)});
    EXPECT_EQ(Call("layer_sequence_is_paused", {Num(events)}), 1);
    EXPECT_TRUE(stepHearing().empty());
    // The backward step went from 20 to 10, and the paused step after it left the head there.
    EXPECT_EQ(Call("layer_sequence_get_headpos", {Num(events)}), 10);
    EXPECT_EQ(Call("sequence_instance_exists", {Num(SEQ_EVENTS)}), 1);
    Call("layer_sequence_play", {Num(events)});
    Call("layer_sequence_speedscale", {Num(events), Num(1)});
    // The key at 10 fires now because this step starts from it. Pausing in between neither lost it
    // nor fired it early.
    EXPECT_EQ(stepHearing(), (std::vector<std::string>{"m10"}));

    // The head is clamped into the sequence.
    Call("layer_sequence_headpos", {Num(events), Num(-5)});
    // Head positions run from 0 to the length, both included: -5 becomes 0 and 99 becomes 30.
    EXPECT_EQ(Call("layer_sequence_get_headpos", {Num(events)}), 0);
    Call("layer_sequence_headpos", {Num(events), Num(99)});
    EXPECT_EQ(Call("layer_sequence_get_headpos", {Num(events)}), 30);
    Call("layer_sequence_headdir", {Num(events), Num(0)});
    EXPECT_EQ(Call("layer_sequence_get_headdir", {Num(events)}), -1) << "0 leaves the direction";
    EXPECT_EQ(Call("layer_sequence_get_length", {Num(events)}), 30);
    EXPECT_EQ(Call("layer_sequence_get_headdir", {Num(-7)}), 1) << "no such element: 1";
    EXPECT_EQ(Call("layer_sequence_get_headpos", {Num(-7)}), -1);
    EXPECT_EQ(Call("sequence_instance_exists", {Num(99)}), 0);

    // A moved element moves what its paused instance controls in the next step.
    double main = Element(SEQ_MAIN)->m_id;
    Call("layer_sequence_pause", {Num(main)});
    Call("layer_sequence_x", {Num(main), Num(15)});
    EXPECT_EQ(Call("layer_sequence_get_x", {Num(main)}), 15);
    MainLoop_Process();
    CSequenceInstance* playing = Instance(SEQ_MAIN);
    CInstance* actor = CInstance::Find(playing->m_controlledInstances.begin()->second.instanceId);
    ASSERT_NE(actor, nullptr);
    // The track places the actor at x 300 and the element adds its own 15. The instance is paused,
    // so its head has not moved, yet the new place has reached the actor.
    EXPECT_EQ(actor->i_x, 315.0f);
    EXPECT_EQ(Element(SEQ_MAIN)->m_changedProperties, 0u) << "the change applied once";

    // Elements made by script start their instance and run with the room.
    double made =
        Call("layer_sequence_create", {test_values::Str("Sequences"), Num(5), Num(6), Num(SEQ_HALF)});
    // The new element is addressed by the id that the create call returned, as Element(SEQ_HALF)
    // could find the room's own element of that sequence first.
    EXPECT_EQ(Call("layer_sequence_exists", {test_values::Str("Sequences"), Num(made)}), 1);
    EXPECT_EQ(Call("layer_sequence_get_y", {Num(made)}), 6);
    MainLoop_Process();
    // The new instance began at frame 0 and has run a single step, hence half a frame.
    EXPECT_FLOAT_EQ(Call("layer_sequence_get_headpos", {Num(made)}), 0.5f);
    Call("layer_sequence_destroy", {Num(made)});
    EXPECT_EQ(Call("layer_sequence_exists", {test_values::Str("Sequences"), Num(made)}), 0);
}

TEST_F(SequenceRoomTest, ASpriteOnASequenceTakesItsOriginAndRaisesItsMessages) {
    // The sprite's own record sets no origin; the 4 comes from the sequence written into it.
    EXPECT_EQ(Sprite_Data(SPR_SEQUENCED)->m_xOrigin, 4);
    EXPECT_EQ(Sprite_Data(SPR_SEQUENCED)->m_yOrigin, 4);
    ASSERT_NE(Sprite_Sequence(Sprite_Data(SPR_SEQUENCED)), nullptr);
    // The loop is two steps long, so four steps pass frame 1 twice, in the second and the fourth
    // step.
    for (int i = 0; i < 4; ++i) MainLoop_Process();
    EXPECT_EQ(Heard("sprite event"), (std::vector<std::string>{"sprite event 100002 from the sprite",
                                                               "sprite event 100002 from the sprite"}))
        << "once each time the walker's sprite passes frame 1";
}

TEST_F(SequenceRoomTest, AHeldEvaluationKeepsItsSpritesOriginOnce) {
    // A paused instance whose element moves runs its tracks again at the same head: the graphic
    // track's origin must stay the sprite's, not gain it once more each step.
    ScopedValue<int32_t> originX{Sprite_Data(SPR_ANIM)->m_xOrigin, 3};
    // Both origins are changed before the first step, so the first evaluation already reads 3 and
    // 2. The scoped values are restored at the end of the test body, while the sprite they refer
    // to is still loaded.
    ScopedValue<int32_t> originY{Sprite_Data(SPR_ANIM)->m_yOrigin, 2};
    MainLoop_Process();
    TrackEvalNode* graphic = Node(SEQ_MAIN, kGraphicTrack);
    ASSERT_NE(graphic, nullptr);
    // Copies, taken before the pause, because the node is evaluated again in place and its own
    // fields cannot serve as the reference.
    const float x = graphic->m_eval.xorigin, y = graphic->m_eval.yorigin;
    EXPECT_FLOAT_EQ(x, 3.0f);
    EXPECT_FLOAT_EQ(y, 2.0f);
    double main = Element(SEQ_MAIN)->m_id;
    Call("layer_sequence_pause", {Num(main)});
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        // Each step sets a different x (10, 20, 30), so the element really changes each time and
        // the paused tracks are run again. An origin added once more would read 6 after the first
        // of these steps.
        Call("layer_sequence_x", {Num(main), Num(10 * step)});
        MainLoop_Process();
        EXPECT_FLOAT_EQ(graphic->m_eval.xorigin, x);
        EXPECT_FLOAT_EQ(graphic->m_eval.yorigin, y);
    }
}

TEST_F(SequenceRoomTest, AGraphicTrackFollowsScriptsThatMoveOrRekeyItsKeyframe) {
    // Playback remembers the key a graphic track shows; every edit of its keyframe must show.
    MainLoop_Process();
    TrackEvalNode* graphic = Node(SEQ_MAIN, kGraphicTrack);
    ASSERT_NE(graphic, nullptr);
    ASSERT_EQ(graphic->m_eval.spriteIndex, SPR_ANIM);
    CKeyframe* keyframe = graphic->m_pTrack->getKeyframes()->KeyframeAt(0);  // frame 0, 20 long
    TrackEvalNode* clip = Instance(SEQ_CLIP)->m_pActiveTracks;               // the strip under the mask
    // ClipSequence lists the mask before the subject, but the first child reached here is the
    // subject. The assertion below makes sure that this key is the strip's, since the last edit
    // borrows it.
    CKeyframe* strip = clip->m_pTrack->m_pFirstChild->m_pFirstChild->getKeyframes()->KeyframeAt(0);
    ASSERT_EQ(KeyAs<CGraphicTrackKey>(strip->FirstKey())->m_spriteIndex, SPR_STRIP);
    struct Edit {
        const char* property;
        RValue value;
        int32_t shown;  // after the next step
    };
    // The edits add up, and the head advances with each: it is at 2, 3, 4 and 5 when they are
    // judged. A key at 5 does not cover head 2; back at 0 it covers 3; cut to length 3 it ends
    // before 4; stretched it covers 5 again.
    const Edit edits[] = {
        {"frame", test_values::Num(5), -1},
        {"frame", test_values::Num(0), SPR_ANIM},
        {"length", test_values::Num(3), -1},
        {"stretch", test_values::Num(1), SPR_ANIM},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.property);
        sequence_objects::Set(keyframe, edit.property, edit.value);
        MainLoop_Process();
        EXPECT_EQ(graphic->m_eval.spriteIndex, edit.shown);
    }
    SCOPED_TRACE("channels");  // the key of another track, no new object
    // The keyframe still starts at 0 and is stretched, so it goes on covering the head and the new
    // sprite can only come from the replaced key.
    sequence_objects::Set(keyframe, "channels",
                          test_values::Array({test_values::StructOf(strip->FirstKey())}));
    MainLoop_Process();
    EXPECT_EQ(graphic->m_eval.spriteIndex, SPR_STRIP);
}

TEST_F(SequenceRoomTest, TagsDecideWhichTracksPlaybackWalks) {
    // Only a disabled track is passed over: an invisible one, or one whose tags came and went, is
    // still evaluated every step; a track enabled again shows again.
    MainLoop_Process();
    TrackEvalNode* node = Node(SEQ_MAIN, kGraphicTrack);
    ASSERT_NE(node, nullptr);
    CSequenceBaseTrack* graphic = node->m_pTrack;
    // A track starts without a tag map. Setting a property below creates one, so the second row
    // tests a map that exists but holds nothing, which must act like no map.
    ASSERT_EQ(graphic->m_pTags, nullptr);
    struct Row {
        const char* property;
        double value;
        bool walked;  // its node was evaluated at the new head
        bool drawn;
    };
    const Row rows[] = {
        {"visible", 0, true, false},
        {"visible", 1, true, true},  // the tag map stays, empty
        {"enabled", 0, false, false},
        {"enabled", 1, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.property) + " " + std::to_string(row.value));
        // Each row changes one property, and the earlier rows stay in force. The track is visible
        // again before it is disabled, so the third row shows the effect of "enabled" alone.
        sequence_objects::Set(graphic, row.property, Num(row.value));
        MainLoop_Process();
        // The head runs from 2 to 5 over the rows, inside the ten frames in which x still changes.
        // A node that was passed over therefore keeps an older x: when the track is disabled at
        // head 4, x is 140 and the node still says 130.
        float x = 100.0f + 10.0f * Instance(SEQ_MAIN)->m_headPosition;
        TrackEvalNode* shown = Node(SEQ_MAIN, kGraphicTrack);
        ASSERT_NE(shown, nullptr) << "a node, once made, is kept";
        EXPECT_EQ(shown->m_eval.posx == x, row.walked) << shown->m_eval.posx << " at x " << x;
        // A different pixel from the room's colour counts as drawn. The sprite is 8 wide and moves
        // 10 a step, so a picture left at the previous place would not reach this probe.
        EXPECT_EQ(PixelAt(static_cast<int32_t>(x) + 4, 54) != Rgba(0x20, 0x20, 0x20), row.drawn);
    }
}

}  // namespace
}  // namespace sequence_room_test
