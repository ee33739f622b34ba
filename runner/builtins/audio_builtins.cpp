// The audio builtins: each converts its arguments, calls one operation of the audio engine and
// turns the answer into the script result. While audio is off (-noaudio) every builtin but four
// returns at once with the result undefined.
#include "runner/builtins/audio_builtins.h"

#include <array>

#include "runner/audio/audio_buffers.h"
#include "runner/audio/audio_engine.h"
#include "runner/audio/audio_groups.h"
#include "runner/audio/audio_props.h"
#include "runner/audio/audio_services.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/platform/console.h"
#include "runner/platform/runner_options.h"

namespace {

// Event number under which Sound_ReportSystemStatus queues its map; nothing else in these builtins
// uses it.
constexpr int32_t kSystemEvent = 75;

// Gives every builtin the one signature that Function_Add is handed in InitSoundFunctions. The two
// object pointers stay unnamed because no builtin here uses them, and maybe_unused keeps the
// compiler quiet where a body ignores result, argc or args.
#define AUDIO_BUILTIN(name)                                                                             \
    void name([[maybe_unused]] RValue& result, ZVObjectBase*, ZVObjectBase*, [[maybe_unused]] int argc, \
              [[maybe_unused]] RValue* args)
// Must come before the first argument is converted, so that with audio off neither a conversion
// nor the engine call runs. It expands to an unbraced if without its semicolon, so the caller
// supplies that, and an else written straight after it would bind to this hidden if.
#define NO_AUDIO_RETURN \
    if (g_CommandLineOptions.noAudio) return

// Sets value, flags and kind together, so nothing of an earlier content of result stays behind in
// these fields. The engine's bool, integer and float answers all widen to double on the way in; a
// double holds every 32-bit integer exactly, so indices and masks of that width lose nothing.
void Number(RValue& result, double value) {
    result.val = value;
    result.flags = 0;
    result.kind = VALUE_NUMBER;
}

// Same three writes as Number but with the bool kind. Only audio_system_is_available answers this
// way; the other yes or no builtins go through Number and give the script a plain 1 or 0.
void Bool(RValue& result, bool value) {
    result.val = value ? 1.0 : 0.0;
    result.flags = 0;
    result.kind = VALUE_BOOL;
}

// Lets a script pass undefined to skip an optional argument and still give a later one;
// F_AudioPlaySound tests its offset and pitch with it before converting them.
bool IsUndefined(const RValue& value) {
    return value.Kind() == VALUE_UNDEFINED;
}

// N reals read in order from args[first] on.
template <size_t N>
std::array<double, N> Reals(RValue* args, int first) {
    // N cannot be deduced from the arguments, so each caller spells it out. There is no argc here,
    // so the caller answers for args[first] to args[first + N - 1] being present.
    std::array<double, N> values{};
    // Reals<3>(args, 1) converts args[1], args[2] and args[3], strictly in that order. Separate
    // calls inside one argument list would carry no such guarantee, because C++ leaves their
    // evaluation order open.
    for (size_t i = 0; i < N; ++i) values[i] = ZVGetReal(args, first + static_cast<int>(i));
    return values;
}

// Hands an index and the three reals from args[first] on to a position or velocity setter.
void SetVector(void (*set)(int32_t, double, double, double), int32_t index, RValue* args, int first) {
    // The caller's index is already converted when this runs, as it is an argument of SetVector
    // itself, so the script arguments are still read from left to right.
    std::array<double, 3> v = Reals<3>(args, first);
    set(index, v[0], v[1], v[2]);
}

// Sets a listener's orientation from the six reals (at, then up) from args[first] on.
void SetOrientation(int32_t listener, RValue* args, int first) {
    // With first 0 the at vector comes from args[0] to args[2] and the up vector from args[3] to
    // args[5]; with first 1, as in the builtin that takes a listener index, both move up by one.
    std::array<double, 6> v = Reals<6>(args, first);
    Audio_SetListenerOrientation(listener, v[0], v[1], v[2], v[3], v[4], v[5]);
}

// Ignores its argument and answers with an empty string whether audio is on or off, so a script
// that calls it still gets a string back.
AUDIO_BUILTIN(F_MCICommand) {
    ZVCreateString(&result, "");
}

// Works on listener 0, which is why the vector starts at args[0]. F_AudioSetListenerPositionN is
// the form in which the script names the listener.
AUDIO_BUILTIN(F_AudioSetListenerPosition) {
    NO_AUDIO_RETURN;
    SetVector(Audio_SetListenerPosition, 0, args, 0);
}

AUDIO_BUILTIN(F_AudioSetListenerVelocity) {
    NO_AUDIO_RETURN;
    SetVector(Audio_SetListenerVelocity, 0, args, 0);
}

AUDIO_BUILTIN(F_AudioSetListenerOrientation) {
    NO_AUDIO_RETURN;
    SetOrientation(0, args, 0);
}

// args[0] is the emitter and args[1] to args[3] are the vector, hence the first index of 1.
AUDIO_BUILTIN(F_AudioSetEmitterPosition) {
    NO_AUDIO_RETURN;
    SetVector(Audio_SetEmitterPosition, ZVGetInt32(args, 0), args, 1);
}

AUDIO_BUILTIN(F_AudioSetEmitterVelocity) {
    NO_AUDIO_RETURN;
    SetVector(Audio_SetEmitterVelocity, ZVGetInt32(args, 0), args, 1);
}

AUDIO_BUILTIN(F_AudioSystem) {
    NO_AUDIO_RETURN;
    Number(result, Audio_Model());
}

AUDIO_BUILTIN(F_AudioCreateEmitter) {
    NO_AUDIO_RETURN;
    Number(result, Audio_CreateEmitter());
}

AUDIO_BUILTIN(F_AudioReleaseEmitter) {
    NO_AUDIO_RETURN;
    Audio_ReleaseEmitter(ZVGetInt32(args, 0));
}

// Gathers the request in one AudioPlaybackProperties and makes a single engine call, whose answer
// becomes the result. Script order is sound, priority, loop, then optionally gain, offset, pitch
// and listener mask.
AUDIO_BUILTIN(F_AudioPlaySound) {
    NO_AUDIO_RETURN;
    // The builtin is registered with -1 instead of a fixed count, so it checks the minimum itself.
    // The check has to stay ahead of the reads of args[0] to args[2]. After the error, result is
    // left as it came in.
    if (argc < 3) {
        ZVError("audio_play_sound requires at least 3 arguments");
        return;
    }
    int32_t sound = ZVGetInt32(args, 0);
    double priority = ZVGetReal(args, 1);
    bool loop = ZVGetBool(args, 2);
    // The constructor overloads take priority and loop in different orders: priority first here,
    // loop first in the other two play builtins. Bool and double convert into each other silently,
    // so a swapped pair would still compile and play with the wrong values.
    AudioPlaybackProperties request(sound, priority, loop);
    // Optional arguments are read from the last to the first, each test being true once argc
    // covers that position. With argc 5, mask and pitch are passed over, offset comes from args[4]
    // and gain from args[3]. With argc 3 no test holds. Fields not written here keep what the
    // constructor gave them.
    if (argc <= 7) {
        if (argc == 7) request.listenerMask = ZVGetUint32(args, 6);
        // An undefined pitch or offset leaves the request's own value in place instead of being
        // converted, so a script can skip either and still pass a mask. Gain and mask are
        // converted whenever they are present.
        if (argc >= 6 && !IsUndefined(args[5])) request.pitch = static_cast<float>(ZVGetReal(args, 5));
        if (argc >= 5 && !IsUndefined(args[4])) request.offset = static_cast<float>(ZVGetReal(args, 4));
        if (argc >= 4) request.gain = static_cast<float>(ZVGetReal(args, 3));
    }
    Number(result, Audio_PlaySound(request));
}

// Plays through an emitter. The emitter takes args[0], which moves the sound to args[1], and loop
// comes before priority here, the reverse of F_AudioPlaySound.
AUDIO_BUILTIN(F_AudioPlaySoundOn) {
    NO_AUDIO_RETURN;
    if (argc < 4) {
        ZVError("audio_play_sound_on requires at least 4 arguments");
        return;
    }
    int32_t emitter = ZVGetInt32(args, 0);
    int32_t sound = ZVGetInt32(args, 1);
    bool loop = ZVGetBool(args, 2);
    double priority = ZVGetReal(args, 3);
    AudioPlaybackProperties request(emitter, sound, loop, priority);
    // Same backward reading as in F_AudioPlaySound with every position one higher: argc 6 reads
    // offset from args[5] and then gain from args[4], leaving pitch and mask as constructed. Pitch
    // and offset go straight to the conversion here.
    if (argc <= 8) {
        if (argc == 8) request.listenerMask = ZVGetUint32(args, 7);
        if (argc >= 7) request.pitch = static_cast<float>(ZVGetReal(args, 6));
        if (argc >= 6) request.offset = static_cast<float>(ZVGetReal(args, 5));
        if (argc >= 5) request.gain = static_cast<float>(ZVGetReal(args, 4));
    }
    Number(result, Audio_PlaySound(request));
}

// Plays at a point given in the call, so no emitter is involved. Nine arguments are required:
// sound, three coordinates, three distance settings, loop and priority.
AUDIO_BUILTIN(F_AudioPlaySoundAt) {
    NO_AUDIO_RETURN;
    if (argc < 9) {
        ZVError("audio_play_sound_at requires at least 9 arguments");
        return;
    }
    // The position takes args[1] to args[6], between the sound in args[0] and the loop flag in
    // args[7]. All six fields are filled before the request is built from it, and each real is
    // narrowed to float.
    AudioPosition position;
    position.x = static_cast<float>(ZVGetReal(args, 1));
    position.y = static_cast<float>(ZVGetReal(args, 2));
    position.z = static_cast<float>(ZVGetReal(args, 3));
    position.referenceDistance = static_cast<float>(ZVGetReal(args, 4));
    position.maxDistance = static_cast<float>(ZVGetReal(args, 5));
    position.falloffFactor = static_cast<float>(ZVGetReal(args, 6));
    int32_t sound = ZVGetInt32(args, 0);
    bool loop = ZVGetBool(args, 7);
    double priority = ZVGetReal(args, 8);
    AudioPlaybackProperties request(sound, loop, priority, position);
    // The optional arguments start at args[9]. With argc 11, offset comes from args[10] and gain
    // from args[9], while pitch and mask keep their constructed values; the mask needs all 13.
    if (argc <= 13) {
        if (argc == 13) request.listenerMask = ZVGetUint32(args, 12);
        if (argc >= 12) request.pitch = static_cast<float>(ZVGetReal(args, 11));
        if (argc >= 11) request.offset = static_cast<float>(ZVGetReal(args, 10));
        if (argc >= 10) request.gain = static_cast<float>(ZVGetReal(args, 9));
    }
    Number(result, Audio_PlaySound(request));
}

// One integer argument handed to an engine operation without a result.
#define AUDIO_INT_ACTION(name, operation) \
    AUDIO_BUILTIN(name) {                 \
        NO_AUDIO_RETURN;                  \
        operation(ZVGetInt32(args, 0));   \
    }
// One integer argument, a number result.
#define AUDIO_INT_QUERY(name, operation)                \
    AUDIO_BUILTIN(name) {                               \
        NO_AUDIO_RETURN;                                \
        Number(result, operation(ZVGetInt32(args, 0))); \
    }
// No argument, no result.
#define AUDIO_ACTION(name, operation) \
    AUDIO_BUILTIN(name) {             \
        NO_AUDIO_RETURN;              \
        operation();                  \
    }

AUDIO_BUILTIN(F_Audio_SetFalloff) {
    NO_AUDIO_RETURN;
    Audio_FalloffSet(ZVGetInt32(args, 0));
}
// The builtins made with AUDIO_INT_ACTION and AUDIO_ACTION never touch result, so the script sees
// whatever it held on entry. Those made with AUDIO_INT_QUERY always store a number, unless audio
// is off.
AUDIO_INT_ACTION(F_AudioStopSound, Audio_StopSound)
AUDIO_INT_ACTION(F_AudioPauseSound, Audio_PauseSound)
AUDIO_INT_ACTION(F_AudioResumeSound, Audio_ResumeSound)
AUDIO_ACTION(F_AudioPauseAll, Audio_PauseAll)
AUDIO_ACTION(F_AudioResumeAll, Audio_ResumeAll)
AUDIO_INT_QUERY(F_AudioIsPlaying, Audio_SoundIsPlaying)
AUDIO_INT_QUERY(F_AudioIsPaused, Audio_SoundIsPaused)
AUDIO_INT_QUERY(F_AudioExists, Audio_Exists)

AUDIO_BUILTIN(F_AudioSystemIsAvailable) {
    // Has no early return for disabled audio, so a script gets a real bool in both cases and can
    // use it to decide whether to call the other builtins.
    Bool(result, Audio_SystemIsAvailable());
}

AUDIO_BUILTIN(F_AudioSoundIsPlayable) {
    // Asks the same question as audio_exists but also while audio is off, where audio_exists
    // leaves its result undefined. Whatever the engine answers is reduced to exactly 1 or 0.
    Number(result, Audio_Exists(ZVGetInt32(args, 0)) ? 1.0 : 0.0);
}

AUDIO_BUILTIN(F_AudioSetMasterGain) {
    NO_AUDIO_RETURN;
    // Always addresses listener 0; F_AudioSetMasterGainN takes the listener from the script.
    Audio_SetMasterGain(0, ZVGetReal(args, 0));
}

AUDIO_INT_QUERY(F_AudioEmitterExists, Audio_EmitterExists)
AUDIO_INT_QUERY(F_AudioGetType, Audio_GetSoundType)

AUDIO_BUILTIN(F_AudioSetEmitterGain) {
    NO_AUDIO_RETURN;
    // Reading the first argument in its own statement fixes the order of conversion. Were both
    // conversions written inside the call, the compiler could run the second one first. The other
    // setters with several arguments follow the same pattern.
    int32_t a0 = ZVGetInt32(args, 0);
    Audio_SetEmitterGain(a0, ZVGetReal(args, 1));
}

AUDIO_BUILTIN(F_AudioSetEmitterPitch) {
    NO_AUDIO_RETURN;
    int32_t a0 = ZVGetInt32(args, 0);
    Audio_SetEmitterPitch(a0, ZVGetReal(args, 1));
}

AUDIO_BUILTIN(F_AudioSetEmitterFalloff) {
    NO_AUDIO_RETURN;
    int32_t a0 = ZVGetInt32(args, 0);
    double a1 = ZVGetReal(args, 1);
    double a2 = ZVGetReal(args, 2);
    Audio_SetEmitterFalloff(a0, a1, a2, ZVGetReal(args, 3));
}

AUDIO_INT_ACTION(F_AudioSetNumChannels, Audio_SetNumChannels)

// The deprecated music builtins write one line and change nothing.
#define AUDIO_DEPRECATED(name, text)                        \
    AUDIO_BUILTIN(name) {                                   \
        NO_AUDIO_RETURN;                                    \
        dbg_csol->Output(text " :: deprecated function\n"); \
    }
AUDIO_DEPRECATED(F_AudioPlayMusic, "audio_play_music")
AUDIO_DEPRECATED(F_AudioStopMusic, "audio_stop_music")
AUDIO_DEPRECATED(F_AudioPauseMusic, "audio_pause_music")
AUDIO_DEPRECATED(F_AudioResumeMusic, "audio_resume_music")
AUDIO_DEPRECATED(F_AudioMusicGain, "audio_music_gain")

AUDIO_BUILTIN(F_AudioMusicIsPlaying) {
    // Written out instead of using AUDIO_DEPRECATED because the script expects an answer: after
    // the message it returns the number 0, so a test for playing music comes out false.
    NO_AUDIO_RETURN;
    dbg_csol->Output("audio_music_is_playing :: deprecated function\n");
    Number(result, 0);
}

AUDIO_BUILTIN(F_AudioSoundGain) {
    NO_AUDIO_RETURN;
    int32_t a0 = ZVGetInt32(args, 0);
    // The gain is read as a float and the last argument as an integer, matching what
    // F_Audio_GroupSetGain does for a whole group.
    float a1 = ZVGetFloat(args, 1);
    Audio_SoundGain(a0, a1, ZVGetInt32(args, 2));
}

AUDIO_BUILTIN(F_AudioSoundPitch) {
    NO_AUDIO_RETURN;
    int32_t a0 = ZVGetInt32(args, 0);
    Audio_SoundPitch(a0, ZVGetFloat(args, 1));
}

AUDIO_BUILTIN(F_AudioStopAll) {
    NO_AUDIO_RETURN;
    // The flag is fixed here, so scripts have no way to choose it.
    Audio_StopAll(false);
}

AUDIO_INT_QUERY(F_AudioSoundLength, Audio_SoundLength)
AUDIO_INT_QUERY(F_AudioGetEmitterGain, Audio_GetEmitterGain)
AUDIO_INT_QUERY(F_AudioGetEmitterPitch, Audio_GetEmitterPitch)

// One component of an emitter's position or velocity.
#define AUDIO_EMITTER_COMPONENT(name, operation, component)              \
    AUDIO_BUILTIN(name) {                                                \
        NO_AUDIO_RETURN;                                                 \
        float values[3];                                                 \
        operation(ZVGetInt32(args, 0), values[0], values[1], values[2]); \
        Number(result, values[component]);                               \
    }
AUDIO_EMITTER_COMPONENT(F_AudioGetEmitterPositionX, Audio_GetEmitterPosition, 0)
AUDIO_EMITTER_COMPONENT(F_AudioGetEmitterPositionY, Audio_GetEmitterPosition, 1)
AUDIO_EMITTER_COMPONENT(F_AudioGetEmitterPositionZ, Audio_GetEmitterPosition, 2)
AUDIO_EMITTER_COMPONENT(F_AudioGetEmitterVelocityX, Audio_GetEmitterVelocity, 0)
AUDIO_EMITTER_COMPONENT(F_AudioGetEmitterVelocityY, Audio_GetEmitterVelocity, 1)
AUDIO_EMITTER_COMPONENT(F_AudioGetEmitterVelocityZ, Audio_GetEmitterVelocity, 2)

AUDIO_BUILTIN(F_AudioSetListenerPositionN) {
    NO_AUDIO_RETURN;
    // The listener index takes args[0], so the vector moves to args[1] to args[3], just as in the
    // emitter setters.
    SetVector(Audio_SetListenerPosition, ZVGetInt32(args, 0), args, 1);
}

AUDIO_BUILTIN(F_AudioSetListenerVelocityN) {
    NO_AUDIO_RETURN;
    SetVector(Audio_SetListenerVelocity, ZVGetInt32(args, 0), args, 1);
}

AUDIO_BUILTIN(F_AudioSetListenerOrientationN) {
    NO_AUDIO_RETURN;
    SetOrientation(ZVGetInt32(args, 0), args, 1);
}

AUDIO_INT_QUERY(F_AudioGetListenerData, Audio_GetListenerData)

AUDIO_BUILTIN(F_AudioSetMasterGainN) {
    NO_AUDIO_RETURN;
    int32_t a0 = ZVGetInt32(args, 0);
    Audio_SetMasterGain(a0, ZVGetReal(args, 1));
}

AUDIO_INT_QUERY(F_AudioGetMasterGainN, Audio_GetMasterGain)
AUDIO_INT_QUERY(F_AudioGetSoundGain, Audio_GetSoundGain)
AUDIO_INT_QUERY(F_AudioGetSoundPitch, Audio_GetSoundPitch)

AUDIO_BUILTIN(F_AudioGetName) {
    NO_AUDIO_RETURN;
    // Writes the string into result directly, so Number must not be called afterwards: it would
    // overwrite the value and the kind.
    ZVCreateString(&result, Audio_GetName(ZVGetInt32(args, 0)));
}

AUDIO_BUILTIN(F_AudioSetTrackPos) {
    NO_AUDIO_RETURN;
    int32_t a0 = ZVGetInt32(args, 0);
    Audio_SetTrackPos(a0, ZVGetFloat(args, 1));
}

AUDIO_INT_QUERY(F_AudioGetTrackPos, Audio_GetTrackPos)

bool LoadGroup(int32_t group) {
    // This and the next three functions give the group manager's methods the plain one-integer
    // shape that AUDIO_INT_QUERY calls. The bool answers pass through Number, so a successful load
    // reaches the script as the number 1, not as a bool.
    return g_AudioGroups.LoadGroup(group);
}
bool UnloadGroup(int32_t group) {
    return g_AudioGroups.UnloadGroup(group);
}
bool GroupIsLoaded(int32_t group) {
    return g_AudioGroups.IsGroupLoaded(group);
}
int32_t GroupLoadProgress(int32_t group) {
    return g_AudioGroups.GetLoadProgress(group);
}
AUDIO_INT_QUERY(F_Audio_LoadGroup, LoadGroup)
AUDIO_INT_QUERY(F_Audio_UnloadGroup, UnloadGroup)
AUDIO_INT_QUERY(F_Audio_GroupIsLoaded, GroupIsLoaded)
AUDIO_INT_QUERY(F_Audio_GroupLoadProgress, GroupLoadProgress)

AUDIO_BUILTIN(F_Audio_GroupName) {
    NO_AUDIO_RETURN;
    ZVCreateString(&result, g_AudioGroups.GetGroupName(ZVGetInt32(args, 0)));
}

AUDIO_INT_ACTION(F_Audio_GroupStopAll, Audio_StopAllGroup)

AUDIO_BUILTIN(F_Audio_GroupSetGain) {
    NO_AUDIO_RETURN;
    int32_t a0 = ZVGetInt32(args, 0);
    float a1 = ZVGetFloat(args, 1);
    Audio_SetGainGroup(a0, a1, ZVGetInt32(args, 2));
}

AUDIO_BUILTIN(F_Audio_CreateBufferSound) {
    NO_AUDIO_RETURN;
    // The six integers are converted from left to right and handed on in the same order, with no
    // range check at this level; what the engine answers becomes the result.
    int32_t a0 = ZVGetInt32(args, 0);
    int32_t a1 = ZVGetInt32(args, 1);
    int32_t a2 = ZVGetInt32(args, 2);
    int32_t a3 = ZVGetInt32(args, 3);
    int32_t a4 = ZVGetInt32(args, 4);
    int32_t a5 = ZVGetInt32(args, 5);
    Number(result, Audio_CreateBufferSound(a0, a1, a2, a3, a4, a5));
}

AUDIO_INT_QUERY(F_Audio_FreeBufferSound, Audio_FreeBufferSound)

AUDIO_BUILTIN(F_Audio_CreatePlayQueue) {
    NO_AUDIO_RETURN;
    int32_t a0 = ZVGetInt32(args, 0);
    int32_t a1 = ZVGetInt32(args, 1);
    int32_t a2 = ZVGetInt32(args, 2);
    Number(result, Audio_CreatePlayQueue(a0, a1, a2));
}

AUDIO_INT_QUERY(F_Audio_FreePlayQueue, Audio_FreePlayQueue)

AUDIO_BUILTIN(F_Audio_QueueSound) {
    NO_AUDIO_RETURN;
    int32_t a0 = ZVGetInt32(args, 0);
    int32_t a1 = ZVGetInt32(args, 1);
    int32_t a2 = ZVGetInt32(args, 2);
    int32_t a3 = ZVGetInt32(args, 3);
    Number(result, Audio_QueueBufferSound(a0, a1, a2, a3));
}

AUDIO_INT_QUERY(F_Audio_StartRecording, Audio_StartRecording)

AUDIO_BUILTIN(F_Audio_StopRecording) {
    // Runs even while audio is off, unlike F_Audio_StartRecording, so the engine call must cope
    // with being reached in that state.
    Number(result, Audio_StopRecording(ZVGetInt32(args, 0)));
}

AUDIO_BUILTIN(F_Audio_GetRecorderCount) {
    NO_AUDIO_RETURN;
    Number(result, Audio_GetRecorderCount());
}

AUDIO_INT_QUERY(F_Audio_GetRecorderInfo, Audio_GetRecorderInfo)
AUDIO_INT_QUERY(F_AudioSoundGetListenerMask, Audio_SoundGetListenerMask)

AUDIO_BUILTIN(F_AudioSoundSetListenerMask) {
    NO_AUDIO_RETURN;
    int32_t a0 = ZVGetInt32(args, 0);
    // The cast keeps the bit pattern: a script value of -1 becomes 0xFFFFFFFF, every bit set. The
    // play builtins read their mask with ZVGetUint32 instead.
    Audio_SoundSetListenerMask(a0, static_cast<uint32_t>(ZVGetInt32(args, 1)));
}

AUDIO_INT_QUERY(F_AudioEmitterGetListenerMask, Audio_EmitterGetListenerMask)

AUDIO_BUILTIN(F_AudioEmitterSetListenerMask) {
    NO_AUDIO_RETURN;
    int32_t a0 = ZVGetInt32(args, 0);
    Audio_EmitterSetListenerMask(a0, static_cast<uint32_t>(ZVGetInt32(args, 1)));
}

AUDIO_BUILTIN(F_AudioGetListenerMask) {
    NO_AUDIO_RETURN;
    Number(result, Audio_GetListenerMask());
}

AUDIO_BUILTIN(F_AudioSetListenerMask) {
    NO_AUDIO_RETURN;
    Audio_SetListenerMask(static_cast<uint32_t>(ZVGetInt32(args, 0)));
}

AUDIO_INT_QUERY(F_AudioGetListenerInfo, Audio_GetListenerInfo)

AUDIO_BUILTIN(F_AudioGetListenerCount) {
    NO_AUDIO_RETURN;
    Number(result, Audio_GetListenerCount());
}

AUDIO_BUILTIN(F_AudioCreateSyncGroup) {
    NO_AUDIO_RETURN;
    // Only a positive number counts as true; zero and negative values both give false.
    Number(result, Audio_CreateSyncGroup(ZVGetInt32(args, 0) > 0));
}

// A group operation whose result is the number 0.
#define AUDIO_GROUP_ACTION(name, operation) \
    AUDIO_BUILTIN(name) {                   \
        NO_AUDIO_RETURN;                    \
        operation(ZVGetInt32(args, 0));     \
        Number(result, 0);                  \
    }
// Unlike the AUDIO_INT_ACTION builtins, these leave a defined result: 0 is stored after the
// operation whatever happened in it, so it says nothing about success.
AUDIO_GROUP_ACTION(F_AudioDestroySyncGroup, Audio_DestroySyncGroup)

AUDIO_BUILTIN(F_AudioPlayInSyncGroup) {
    NO_AUDIO_RETURN;
    // The group is converted before the second argument, and the engine's answer is returned,
    // unlike in the group actions around it that always give 0.
    int32_t group = ZVGetInt32(args, 0);
    Number(result, Audio_PlayInSyncGroup(group, ZVGetInt32(args, 1)));
}

AUDIO_GROUP_ACTION(F_AudioStartSyncGroup, Audio_StartSyncGroup)
AUDIO_GROUP_ACTION(F_AudioPauseSyncGroup, Audio_PauseSyncGroup)
AUDIO_GROUP_ACTION(F_AudioResumeSyncGroup, Audio_ResumeSyncGroup)
AUDIO_GROUP_ACTION(F_AudioStopSyncGroup, Audio_StopSyncGroup)
AUDIO_INT_QUERY(F_AudioSyncGroupGetTrackPos, Audio_SyncGroupGetTrackPos)
AUDIO_GROUP_ACTION(F_AudioSyncGroupDebug, Audio_SyncGroupDebug)
AUDIO_INT_QUERY(F_AudioSyncGroupIsPlaying, Audio_SyncGroupIsPlaying)

AUDIO_BUILTIN(F_AudioCreateStream) {
    NO_AUDIO_RETURN;
    Number(result, Audio_CreateStream(ZVGetString(args, 0)));
}

AUDIO_INT_QUERY(F_AudioDestroyStream, Audio_DestroyStream)

AUDIO_BUILTIN(F_AudioDebug) {
    NO_AUDIO_RETURN;
    // Uses the same test as F_AudioCreateSyncGroup, so 0 or a negative number switches the flag
    // off. The result is 0 either way.
    Audio_Debug(ZVGetInt32(args, 0) > 0);
    Number(result, 0);
}

}  // namespace

// Queues an asynchronous event that tells scripts the audio system is available. The status text
// is fixed and no engine state is consulted, so the caller decides when the report is true.
void Sound_ReportSystemStatus() {
    // Both values are strings, so the numeric member of each entry stays 0. The 2 passed to
    // Audio_CreateMap is the length of this array and has to change along with it.
    const AudioMapEntry entries[] = {{"event_type", 0, "audio_system_status"}, {"status", 0, "available"}};
    Audio_QueueAsyncEvent(Audio_CreateMap(entries, 2), kSystemEvent);
}

// Binds the names scripts use to the builtins above. The names are the contract with existing
// scripts, and some pairs differ by little: audio_master_gain sets listener 0, while
// audio_set_master_gain takes a listener index first.
void InitSoundFunctions() {
    Function_Add("MCI_command", F_MCICommand, 1, false);
    Function_Add("audio_listener_position", F_AudioSetListenerPosition, 3, false);
    Function_Add("audio_listener_velocity", F_AudioSetListenerVelocity, 3, false);
    Function_Add("audio_listener_orientation", F_AudioSetListenerOrientation, 6, false);
    Function_Add("audio_emitter_position", F_AudioSetEmitterPosition, 4, false);
    Function_Add("audio_emitter_velocity", F_AudioSetEmitterVelocity, 4, false);
    Function_Add("audio_system", F_AudioSystem, 0, false);
    Function_Add("audio_emitter_create", F_AudioCreateEmitter, 0, false);
    Function_Add("audio_emitter_free", F_AudioReleaseEmitter, 1, false);
    // The three play builtins are the only ones registered with -1, and also the only ones that
    // look at argc. A further builtin with optional arguments needs its own check in the same way.
    Function_Add("audio_play_sound", F_AudioPlaySound, -1, false);
    Function_Add("audio_play_sound_on", F_AudioPlaySoundOn, -1, false);
    Function_Add("audio_play_sound_at", F_AudioPlaySoundAt, -1, false);
    Function_Add("audio_falloff_set_model", F_Audio_SetFalloff, 1, false);
    Function_Add("audio_stop_sound", F_AudioStopSound, 1, false);
    Function_Add("audio_pause_sound", F_AudioPauseSound, 1, false);
    Function_Add("audio_resume_sound", F_AudioResumeSound, 1, false);
    Function_Add("audio_pause_all", F_AudioPauseAll, 0, false);
    Function_Add("audio_resume_all", F_AudioResumeAll, 0, false);
    Function_Add("audio_is_playing", F_AudioIsPlaying, 1, false);
    Function_Add("audio_is_paused", F_AudioIsPaused, 1, false);
    Function_Add("audio_exists", F_AudioExists, 1, false);
    Function_Add("audio_system_is_available", F_AudioSystemIsAvailable, 0, false);
    Function_Add("audio_sound_is_playable", F_AudioSoundIsPlayable, 1, false);
    Function_Add("audio_master_gain", F_AudioSetMasterGain, 1, false);
    Function_Add("audio_emitter_exists", F_AudioEmitterExists, 1, false);
    Function_Add("audio_get_type", F_AudioGetType, 1, false);
    Function_Add("audio_emitter_gain", F_AudioSetEmitterGain, 2, false);
    Function_Add("audio_emitter_pitch", F_AudioSetEmitterPitch, 2, false);
    Function_Add("audio_emitter_falloff", F_AudioSetEmitterFalloff, 4, false);
    Function_Add("audio_channel_num", F_AudioSetNumChannels, 1, false);
    // The music names stay registered, so old scripts still find them and get a message in the
    // console. Their handlers read no arguments, whatever count is given here.
    Function_Add("audio_play_music", F_AudioPlayMusic, 2, false);
    Function_Add("audio_stop_music", F_AudioStopMusic, 0, false);
    Function_Add("audio_pause_music", F_AudioPauseMusic, 0, false);
    Function_Add("audio_resume_music", F_AudioResumeMusic, 0, false);
    Function_Add("audio_music_is_playing", F_AudioMusicIsPlaying, 0, false);
    Function_Add("audio_music_gain", F_AudioMusicGain, 2, false);
    Function_Add("audio_sound_gain", F_AudioSoundGain, 3, false);
    Function_Add("audio_sound_pitch", F_AudioSoundPitch, 2, false);
    Function_Add("audio_stop_all", F_AudioStopAll, 0, false);
    Function_Add("audio_sound_length", F_AudioSoundLength, 1, false);
    Function_Add("audio_emitter_get_gain", F_AudioGetEmitterGain, 1, false);
    Function_Add("audio_emitter_get_pitch", F_AudioGetEmitterPitch, 1, false);
    // Each of these six getters fetches the whole vector and keeps one component, so a script that
    // wants x, y and z makes three full queries.
    Function_Add("audio_emitter_get_x", F_AudioGetEmitterPositionX, 1, false);
    Function_Add("audio_emitter_get_y", F_AudioGetEmitterPositionY, 1, false);
    Function_Add("audio_emitter_get_z", F_AudioGetEmitterPositionZ, 1, false);
    Function_Add("audio_emitter_get_vx", F_AudioGetEmitterVelocityX, 1, false);
    Function_Add("audio_emitter_get_vy", F_AudioGetEmitterVelocityY, 1, false);
    Function_Add("audio_emitter_get_vz", F_AudioGetEmitterVelocityZ, 1, false);
    // The counts are one higher than for audio_listener_position and its two companions, because
    // the listener index comes first: 4 instead of 3, and 7 instead of 6 for the orientation.
    Function_Add("audio_listener_set_position", F_AudioSetListenerPositionN, 4, false);
    Function_Add("audio_listener_set_velocity", F_AudioSetListenerVelocityN, 4, false);
    Function_Add("audio_listener_set_orientation", F_AudioSetListenerOrientationN, 7, false);
    Function_Add("audio_listener_get_data", F_AudioGetListenerData, 1, false);
    Function_Add("audio_set_master_gain", F_AudioSetMasterGainN, 2, false);
    Function_Add("audio_get_master_gain", F_AudioGetMasterGainN, 1, false);
    Function_Add("audio_sound_get_gain", F_AudioGetSoundGain, 1, false);
    Function_Add("audio_sound_get_pitch", F_AudioGetSoundPitch, 1, false);
    Function_Add("audio_get_name", F_AudioGetName, 1, false);
    Function_Add("audio_sound_set_track_position", F_AudioSetTrackPos, 2, false);
    Function_Add("audio_sound_get_track_position", F_AudioGetTrackPos, 1, false);
    Function_Add("audio_group_load", F_Audio_LoadGroup, 1, false);
    Function_Add("audio_group_unload", F_Audio_UnloadGroup, 1, false);
    Function_Add("audio_group_is_loaded", F_Audio_GroupIsLoaded, 1, false);
    Function_Add("audio_group_load_progress", F_Audio_GroupLoadProgress, 1, false);
    Function_Add("audio_group_name", F_Audio_GroupName, 1, false);
    Function_Add("audio_group_stop_all", F_Audio_GroupStopAll, 1, false);
    Function_Add("audio_group_set_gain", F_Audio_GroupSetGain, 3, false);
    Function_Add("audio_create_buffer_sound", F_Audio_CreateBufferSound, 6, false);
    Function_Add("audio_free_buffer_sound", F_Audio_FreeBufferSound, 1, false);
    Function_Add("audio_create_play_queue", F_Audio_CreatePlayQueue, 3, false);
    Function_Add("audio_free_play_queue", F_Audio_FreePlayQueue, 0, false);
    Function_Add("audio_queue_sound", F_Audio_QueueSound, 4, false);
    Function_Add("audio_start_recording", F_Audio_StartRecording, 1, false);
    Function_Add("audio_stop_recording", F_Audio_StopRecording, 1, false);
    Function_Add("audio_get_recorder_count", F_Audio_GetRecorderCount, 0, false);
    Function_Add("audio_get_recorder_info", F_Audio_GetRecorderInfo, 1, false);
    Function_Add("audio_sound_get_listener_mask", F_AudioSoundGetListenerMask, 1, false);
    Function_Add("audio_sound_set_listener_mask", F_AudioSoundSetListenerMask, 2, false);
    Function_Add("audio_emitter_get_listener_mask", F_AudioEmitterGetListenerMask, 1, false);
    Function_Add("audio_emitter_set_listener_mask", F_AudioEmitterSetListenerMask, 2, false);
    Function_Add("audio_get_listener_mask", F_AudioGetListenerMask, 0, false);
    Function_Add("audio_set_listener_mask", F_AudioSetListenerMask, 1, false);
    Function_Add("audio_get_listener_info", F_AudioGetListenerInfo, 0, false);
    Function_Add("audio_get_listener_count", F_AudioGetListenerCount, 0, false);
    Function_Add("audio_create_sync_group", F_AudioCreateSyncGroup, 1, false);
    Function_Add("audio_destroy_sync_group", F_AudioDestroySyncGroup, 1, false);
    Function_Add("audio_play_in_sync_group", F_AudioPlayInSyncGroup, 4, false);
    Function_Add("audio_start_sync_group", F_AudioStartSyncGroup, 1, false);
    Function_Add("audio_pause_sync_group", F_AudioPauseSyncGroup, 1, false);
    Function_Add("audio_resume_sync_group", F_AudioResumeSyncGroup, 1, false);
    Function_Add("audio_stop_sync_group", F_AudioStopSyncGroup, 1, false);
    Function_Add("audio_sync_group_get_track_pos", F_AudioSyncGroupGetTrackPos, 1, false);
    Function_Add("audio_sync_group_debug", F_AudioSyncGroupDebug, 1, false);
    Function_Add("audio_sync_group_is_playing", F_AudioSyncGroupIsPlaying, 1, false);
    Function_Add("audio_create_stream", F_AudioCreateStream, 1, false);
    Function_Add("audio_destroy_stream", F_AudioDestroyStream, 1, false);
    Function_Add("audio_debug", F_AudioDebug, 1, false);
}
