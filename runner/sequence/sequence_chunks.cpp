/*
 * Builds sequences from binary records in the game data, then binds their functions. LoadSequence
 * walks a record front to back with one bounded cursor, so each helper must consume exactly its
 * own words before the next runs. ReadTrack recurses into sub-tracks and passes keyframes to a
 * shared template that differs by key type only in its fill step. Table sequences are placed by
 * position, while sprite sequences are kept alive as global roots. Functions stay names or ids
 * until Sequence_Prepare turns them into method values. Sequence_Init has to come first, since it
 * clears the shared tables and numbering.
 */
#include "runner/sequence/sequence_chunks.h"

#include <cmath>
#include <cstring>

#include "runner/core/builtin_registry.h"
#include "runner/core/global_objects.h"
#include "runner/core/method_builtin.h"
#include "runner/core/ref_string.h"
#include "runner/core/write_barrier.h"
#include "runner/sequence/anim_curve.h"
#include "runner/sequence/sequence.h"
#include "runner/sequence/sequence_events.h"
#include "runner/sprite/sprite_table.h"

namespace {

// The smallest record of each kind: what a count of them must at least find after it.
constexpr uint32_t kKeyframeHeaderSize = 20;  // key, length, stretch, disabled, channel count
// Eight four-byte words: type name, name, built-in name, traits, apply-once flag and the three
// list counts. It is a lower bound, since the lists and keyframes follow.
constexpr uint32_t kTrackHeaderSize = 32;
// Two words: the event kind and the function name.
constexpr uint32_t kBindingSize = 8;
constexpr char kCurveResource[] = "KFAnimCurve";

// The track classes by the name the data gives them (read from its third character).
struct TrackTypeName {
    const char* name;
    int32_t type;
};
constexpr TrackTypeName kTrackTypes[] = {
    {"RealTrack", eSTT_Real},
    {"GraphicTrack", eSTT_Graphic},
    {"InstanceTrack", eSTT_Instance},
    {"ColourTrack", eSTT_Color},
    {"SpriteFramesTrack", eSTT_SpriteFrames},
    {"SequenceTrack", eSTT_Sequence},
    {"AudioTrack", eSTT_Audio},
    {"TextTrack", eSTT_Text},
    {"GroupTrack", eSTT_Group},
    {"ClipMaskTrack", eSTT_ClipMask},
    {"ClipMask_Mask", eSTT_ClipMask_Mask},
    {"ClipMask_Subject", eSTT_ClipMask_Subject},
    {"StringTrack", eSTT_String},
    {"BoolTrack", eSTT_Bool},
};

int32_t TrackTypeOf(const char* name) {
    // Looks at two characters at most, so a shorter name is rejected before name + 2 could step
    // past its terminator.
    if (name == nullptr || strnlen(name, 2) < 2) return eSTT_None;
    for (const TrackTypeName& entry : kTrackTypes) {
        // The first two characters may be anything; the rest has to match in full, including case.
        if (strcmp(name + 2, entry.name) == 0) return entry.type;
    }
    return eSTT_None;
}

// Gives the holder a copy of its own to release, as Sequence_Prepare does with the moment names
// through ZVFree. Null stays null.
char* CopyOf(const char* text) {
    return text != nullptr ? ZVStrDup(text) : nullptr;
}

// A message or moment key placed within 0.0002 before the end is moved onto the end.
float SnapToEnd(float key, float length) {
    // With a length of 60, a key at 59.9999 becomes 60 and one at 59.9 stays. A key at or past the
    // end is left alone.
    return key > length - 0.0002f && key < length ? length : key;
}

// The header of a keyframe record; false once the reader failed.
struct KeyframeHeader {
    float key, length;
    bool stretch, disabled;
    uint32_t channels;
};
// Success is tested once, after all five words, so the header may be used only when this returns
// true.
bool ReadKeyframeHeader(GameDataReader& cursor, uint32_t channelSize, KeyframeHeader& header) {
    header.key = cursor.F32();
    header.length = cursor.F32();
    header.stretch = cursor.S32() != 0;
    header.disabled = cursor.S32() != 0;
    header.channels = cursor.Count(channelSize);
    return cursor.ok();
}

// Files a key under its channel (a later key of the channel replaces the earlier one).
void File(KeyChannelMap& channels, CTrackKeyBase* key) {
    channels.Insert(key->m_channel, key);
}

// Adds the keyframe; a refused one (a keyframe already at that frame) takes its keys nowhere.
void AddTo(IKeyframeStore* store, const KeyframeHeader& header, KeyChannelMap* channels, bool real) {
    // The store takes over the map only when it accepts the keyframe; after a refusal the map
    // still belongs to this function.
    bool added =
        real ? store->AddRealKeyframe(header.key, header.length, header.stretch, header.disabled, channels)
             : store->AddKeyframeCommon(header.key, header.length, header.stretch, header.disabled, channels);
    if (!added) delete channels;
}

// The keyframes of one kind: the channel record's size and how it fills a key. For the broadcast
// messages and moments of a sequence (`events` set), a keyframe has no length and one placed just
// before the sequence's end is moved onto it.
template <typename Key, typename Fill>
bool ReadKeyframes(GameDataReader& cursor, IKeyframeStore* store, uint32_t channelSize, bool real, Fill fill,
                   const CSequence* events = nullptr) {
    // channelSize covers the channel word plus the fixed words that fill reads: audio has 4 + 3 *
    // 4 = 16. Change it together with the fill step, or the check of the channel count no longer
    // fits the data.
    uint32_t count = cursor.Count(kKeyframeHeaderSize);
    for (uint32_t k = 0; k < count && cursor.ok(); ++k) {
        KeyframeHeader header;
        if (!ReadKeyframeHeader(cursor, channelSize, header)) return false;
        if (events != nullptr) {
            // Relies on m_length being set already, which LoadSequence does before it reads the
            // messages and moments.
            header.key = SnapToEnd(header.key, events->m_length);
            header.length = 0.0f;
        }
        auto* channels = new KeyChannelMap();
        for (uint32_t c = 0; c < header.channels && cursor.ok(); ++c) {
            auto* key = new Key();
            // The channel word comes before the words of fill, and File needs it set to place the
            // key.
            key->m_channel = cursor.S32();
            fill(cursor, key);
            File(*channels, key);
        }
        // A failure may have left the last key half filled, so the whole keyframe is dropped
        // instead of being stored.
        if (!cursor.ok()) {
            delete channels;
            return false;
        }
        AddTo(store, header, channels, real);
    }
    return cursor.ok();
}

bool ReadMessageKeyframes(GameDataReader& cursor, CSequence* sequence) {
    return ReadKeyframes<CMessageEventKey>(
        cursor, sequence->m_pMessageEventKeyframes, 8, false,
        [](GameDataReader& c, CMessageEventKey* key) {
            // The eight bytes given as the channel size are the channel and this count. The names
            // lie beyond them and are checked by their own count.
            uint32_t events = c.Count(4);
            for (uint32_t e = 0; e < events; ++e) key->m_events.push_back(CopyOf(c.String()));
        },
        sequence);
}

bool ReadMomentKeyframes(GameDataReader& cursor, CSequence* sequence) {
    return ReadKeyframes<CMomentEventKey>(
        cursor, sequence->m_pMomentKeyframes, 8, false,
        [](GameDataReader& c, CMomentEventKey* key) {
            // One name for a positive count; surplus offsets are passed over.
            uint32_t names = c.Count(4);
            // For three names the first is kept and (3 - 1) * 4 = 8 bytes are skipped, which puts
            // the cursor on the next channel. The test also keeps names - 1 from wrapping around
            // at zero.
            if (names > 0) {
                key->m_pFunctionName = CopyOf(c.String());
                c.Skip((names - 1) * 4);
            }
        },
        sequence);
}

// A key's curve: its flag, its curve id and, for a set flag, the free-standing curve that
// follows the channel record.
void ReadKeyCurve(GameDataReader& cursor, ZVObjectBase* key, TrackKeyCurve& curve) {
    curve.embedded = cursor.S32();
    curve.curveId = cursor.S32();
    // With a clear flag the key has only the curve id, and no curve data is consumed.
    if (curve.embedded == 0 || !cursor.ok()) return;
    curve.held = SequenceRealCurve_Load(cursor, false);
    // The key now refers to a collected object, and the collector has to learn of that reference.
    DeterminePotentialRoot(key, curve.held);
}

// The keyframe part of a track: aligned to 4 bytes of the file; the keyframes go to the store at
// the end of the track's link chain (as far as it is built).
bool ReadTrackKeyframes(GameDataReader& cursor, CSequenceBaseTrack* track) {
    // At file offset 10 this skips 2 bytes; at offset 12 the inner result is 4 and the outer
    // modulo makes it 0. The offset counts from the start of the file, not of the record.
    cursor.Skip((4 - cursor.FileOffset() % 4) % 4);
    // The tags have been read by now, so a link is already in place and the keyframes of a linking
    // track land in its target's store.
    IKeyframeStore* store = track->Resolved()->getKeyframeStore();
    // Real and colour tracks carry one more word ahead of the keyframe count. Leaving it unread
    // would make it pass for the count.
    if (track->m_type == eSTT_Real || track->m_type == eSTT_Color)
        static_cast<CSequenceParameterTrack*>(track)->m_interpolation = cursor.S32();
    if (store == nullptr) store = track->getKeyframeStore();  // a link to a track without one
    // The key type follows the type of the track being read, even when the store belongs to a
    // linked track.
    switch (track->m_type) {
        case eSTT_Graphic:
            return ReadKeyframes<CGraphicTrackKey>(
                cursor, store, 8, false,
                [](GameDataReader& c, CGraphicTrackKey* key) { key->m_spriteIndex = c.S32(); });
        case eSTT_Instance:
            return ReadKeyframes<CInstanceTrackKey>(
                cursor, store, 8, false,
                [](GameDataReader& c, CInstanceTrackKey* key) { key->m_objectIndex = c.S32(); });
        case eSTT_Sequence:
            return ReadKeyframes<CSequenceTrackKey>(
                cursor, store, 8, false,
                [](GameDataReader& c, CSequenceTrackKey* key) { key->m_sequenceId = c.S32(); });
        case eSTT_SpriteFrames:
            return ReadKeyframes<CSpriteFramesTrackKey>(
                cursor, store, 8, false,
                [](GameDataReader& c, CSpriteFramesTrackKey* key) { key->m_imageIndex = c.S32(); });
        case eSTT_Audio:
            return ReadKeyframes<CAudioTrackKey>(cursor, store, 16, false,
                                                 [](GameDataReader& c, CAudioTrackKey* key) {
                                                     key->m_soundIndex = c.S32();
                                                     key->m_emitterIndex = c.S32();
                                                     key->m_playbackMode = c.S32();
                                                 });
        case eSTT_Text:
            return ReadKeyframes<CTextTrackKey>(cursor, store, 20, false,
                                                [](GameDataReader& c, CTextTrackKey* key) {
                                                    key->m_pText = CopyOf(c.String());
                                                    // Only the value 1 turns this on, while the stretch
                                                    // and disabled flags accept any non-zero word.
                                                    key->m_wrap = c.S32() == 1;
                                                    key->m_alignment = c.S32();
                                                    key->m_fontIndex = c.S32();
                                                });
        case eSTT_Bool:
            // Only the low byte decides: 1 gives true, but 256 (0x100) gives false.
            return ReadKeyframes<CBoolTrackKey>(
                cursor, store, 8, false,
                [](GameDataReader& c, CBoolTrackKey* key) { key->m_value = (c.U32() & 0xFFu) != 0; });
        case eSTT_String:
            return ReadKeyframes<CStringTrackKey>(
                cursor, store, 8, false,
                [](GameDataReader& c, CStringTrackKey* key) { key->m_pValue = CopyOf(c.String()); });
        case eSTT_Real:
            // The one kind that goes through AddRealKeyframe. Its 16 bytes are channel, value,
            // curve flag and curve id; an embedded curve adds to them and so is not part of the
            // minimum size.
            return ReadKeyframes<CRealTrackKey>(cursor, store, 16, true,
                                                [](GameDataReader& c, CRealTrackKey* key) {
                                                    key->m_value = c.F32();
                                                    ReadKeyCurve(c, key, key->m_curve);
                                                });
        case eSTT_Color:
            return ReadKeyframes<CColorTrackKey>(cursor, store, 16, false,
                                                 [](GameDataReader& c, CColorTrackKey* key) {
                                                     key->m_colour = c.U32();
                                                     ReadKeyCurve(c, key, key->m_curve);
                                                 });
        default:
            return true;  // group, clip-mask, mask and subject tracks have no keyframes
    }
}

// One track record at the cursor with its tags, curves, sub-tracks and keyframes. Null with `ok`
// still true for a track of a type no track has: the rest of its record cannot be told apart
// from what follows, so the caller stops reading the record there.
CSequenceBaseTrack* ReadTrack(GameDataReader& cursor, int32_t depth, bool& ok) {
    // Limits the recursion, so that nested records cannot exhaust the call stack. Top-level tracks
    // have depth 0, so depth 256 still loads and 257 fails.
    if (depth > kMostLoadedTrackDepth) {
        GameData_Fail("SEQN: tracks are nested deeper than %d", kMostLoadedTrackDepth);
        ok = false;
        return nullptr;
    }
    const char* typeName = cursor.String();
    const char* name = cursor.String();
    int32_t builtinName = cursor.S32();
    int32_t traits = cursor.S32();
    bool applyOnce = cursor.S32() != 0;
    uint32_t tags = cursor.Count(4);
    uint32_t resources = cursor.Count(4);
    uint32_t subTracks = cursor.Count(kTrackHeaderSize);
    if (!cursor.ok()) {
        ok = false;
        return nullptr;
    }
    // Made before its sub-tracks are read, so the track numbering, which follows reading order,
    // runs parent first.
    CSequenceBaseTrack* track = CreateTrackOfType(TrackTypeOf(typeName));
    if (track == nullptr) return nullptr;
    track->m_pName = CopyOf(name);
    track->m_subType = builtinName;
    track->m_traits = traits;
    track->m_applyOnce = applyOnce;
    for (uint32_t t = 0; t < tags && cursor.ok(); ++t) {
        int32_t kind = cursor.S32();
        switch (kind) {
            case eTT_Link:
                // A link is followed by one more word, which must be consumed here; the other two
                // tags consist of their kind alone.
                track->InsertTag(new TagLink(cursor.S32()));
                break;
            case eTT_Invisible:
            case eTT_Disable:
                track->InsertTag(new TrackTag(kind));
                break;
            default:
                break;  // an unknown tag is only its kind word
        }
    }
    for (uint32_t r = 0; r < resources && cursor.ok(); ++r) {
        const char* resource = cursor.String();
        // Only curve resources are loaded. For another name just the name's own word is consumed.
        if (resource != nullptr && strcmp(resource, kCurveResource) == 0)
            track->AddCurve(SequenceRealCurve_Load(cursor, true));
    }
    for (uint32_t s = 0; s < subTracks && cursor.ok(); ++s) {
        CSequenceBaseTrack* sub = ReadTrack(cursor, depth + 1, ok);
        // A false ok abandons the load at every level of the recursion, unlike a null track with
        // ok still true.
        if (!ok) return nullptr;
        if (sub == nullptr) break;  // an unknown kind ends the list
        track->AddTrack(sub);
    }
    // The keyframes come last in the record, behind the complete records of all sub-tracks, so
    // they can be read only after the recursion returns.
    if (!cursor.ok() || !ReadTrackKeyframes(cursor, track)) {
        ok = false;
        return nullptr;
    }
    return track;
}

}  // namespace

void Sequence_Init() {
    g_SequenceManager.Clean();
    g_AnimCurveManager.Clean();
    g_SequenceManager.m_TrackMap.Clear();
    g_SequenceClocks.nextTrackId = 0;
    g_SeqStack.Clear();
    Sequence_ForgetPrototypes();
    // The queued entries hold plain pointers to keyframes and instances, so the queues are emptied
    // along with the tables.
    ResetMessageEvents();
    ResetMomentEvents();
    ResetSpriteMessageEvents();
}

bool LoadSequence(CSequence* sequence, uint32_t recordOffset) {
    if (sequence == nullptr) return true;
    const GameDataFile& file = g_GameData;
    // Comes before the reader is made, because an offset past the end would make the unsigned
    // Length() - recordOffset wrap to a huge size.
    if (!file.Contains(recordOffset, 4)) {
        GameData_Fail("SEQN: the sequence record at offset %u lies outside the file (%u bytes)", recordOffset,
                      file.Length());
        return false;
    }
    // The record does not state its size here, so the reader may run up to the end of the file.
    GameDataReader cursor(file, recordOffset, file.Length() - recordOffset, "SEQN sequence record");
    sequence->m_pName = CopyOf(cursor.String());
    sequence->m_playbackMode = cursor.S32();
    sequence->m_playbackSpeed = cursor.F32();
    sequence->m_playbackSpeedType = cursor.S32();
    sequence->m_length = cursor.F32();
    // The origin is stored as whole numbers but kept as floats.
    sequence->m_xorigin = static_cast<float>(cursor.S32());
    sequence->m_yorigin = static_cast<float>(cursor.S32());
    sequence->m_volume = cursor.F32();
    // Must follow the read of m_length, which the snapping of messages to the end uses.
    if (!cursor.ok() || !ReadMessageKeyframes(cursor, sequence)) return false;
    uint32_t tracks = cursor.Count(kTrackHeaderSize);
    for (uint32_t t = 0; t < tracks && cursor.ok(); ++t) {
        bool ok = true;
        CSequenceBaseTrack* track = ReadTrack(cursor, 0, ok);
        if (!ok) return false;
        if (track == nullptr) return true;  // the rest of the record cannot be read reliably
        sequence->AddTrack(track);
    }
    uint32_t bindings = cursor.Count(kBindingSize);
    for (uint32_t b = 0; b < bindings && cursor.ok(); ++b) {
        int32_t kind = cursor.S32();
        const char* function = cursor.String();
        // Both words are already consumed at this point, so skipping a binding leaves the cursor
        // on the next one.
        if (function == nullptr || function[0] == '\0' || kind == -1) continue;
        int32_t id = -1;
        // A name that matches no function drops the binding without failing the load.
        if (Code_Function_Find(function, &id)) sequence->AddEventToFunctionPair(kind, id);
    }
    return cursor.ok() && ReadMomentKeyframes(cursor, sequence);
}

bool Sequence_Load(const GameDataChunk& chunk) {
    GameDataReader payload(g_GameData, chunk);
    payload.Skip(4);
    uint32_t count = payload.Count(4);
    if (!payload.ok()) return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = payload.U32();
        if (!payload.ok()) return false;
        // Made for a zero offset too: an empty sequence holds the place, so the ids after it still
        // match their positions in the chunk.
        CSequence* sequence = g_SequenceManager.GetNewSequence();
        if (sequence == nullptr) return false;
        if (offset != 0 && !LoadSequence(sequence, offset)) return false;
        sequence->m_id = static_cast<int32_t>(i);
        sequence->m_fromGameData = true;
    }
    return true;
}

bool Sequence_LoadSpriteSequences() {
    for (int32_t i = 0; i < g_SpriteTable.length; ++i) {
        CSprite* sprite = Sprite_Data(i);
        // A sprite that already has its sequence is passed over, so it is not replaced on another
        // call.
        if (sprite == nullptr || sprite->m_sequenceOffset == 0 || sprite->m_sequence != nullptr) continue;
        auto* sequence = new CSequence();
        // This sequence is not in the table, so the global root is what keeps the collector from
        // freeing it.
        AddGlobalObject(sequence);
        sprite->m_sequence = sequence;
        // The added 4 steps over the word in front of the record.
        if (!LoadSequence(sequence, sprite->m_sequenceOffset + 4)) return false;
        // Undoes the conversion to float in LoadSequence, which is exact for whole numbers up to
        // 16777216 in size.
        sprite->m_xOrigin = static_cast<int32_t>(sequence->m_xorigin);
        sprite->m_yOrigin = static_cast<int32_t>(sequence->m_yorigin);
    }
    return true;
}

bool Sequence_Prepare() {
    for (int32_t i = 0; i < g_SequenceManager.SequenceCount(); ++i) {
        CSequence* sequence = g_SequenceManager.GetSequenceFromID(i);
        if (sequence == nullptr) continue;
        for (const auto& binding : sequence->m_eventFunctions) {
            // The kind comes straight from the file and indexes kSequenceEventNames below, so
            // values outside the range are dropped first.
            if (binding.k < 0 || binding.k > eSeqEvent_AsyncSystem) continue;
            RValue id;
            id.val = binding.v;
            id.flags = 0;
            id.kind = VALUE_NUMBER;
            RValue method;
            RValue_SetUndefined(&method);
            Method_Make(method, nullptr, id);
            // Only script references are stored, the same condition that CallSequenceEventMethod
            // tests before calling.
            if (method.Kind() == VALUE_STRUCT && method.pObj != nullptr &&
                method.pObj->m_kind == OBJECT_KIND_SCRIPTREF)
                sequence->Add(kSequenceEventNames[binding.k], method, 0);
            // The local value is released whether or not it was stored.
            FREE_RValue(&method);
        }
        IKeyframeStore* moments = sequence->m_pMomentKeyframes;
        for (int32_t k = 0; moments != nullptr && k < moments->getKeyframeCount(); ++k) {
            // Only the first key of a moment keyframe is bound, which is also the only one
            // ProcessMomentEvents calls.
            auto* key = KeyAs<CMomentEventKey>(moments->KeyframeAt(k)->FirstKey());
            if (key == nullptr || key->m_pFunctionName == nullptr) continue;
            int32_t id = -1;
            if (Code_Function_Find(key->m_pFunctionName, &id)) {
                RValue function;
                function.val = id;
                function.flags = 0;
                function.kind = VALUE_NUMBER;
                RValue method;
                RValue_SetUndefined(&method);
                Method_Make(method, nullptr, function);
                if (method.Kind() == VALUE_STRUCT && method.pObj != nullptr) key->Add("event", method, 0);
                FREE_RValue(&method);
            }
            // The name is freed even when no function was found; such a moment gets no "event"
            // value here. Clearing the pointer makes a repeated call skip this key.
            ZVFree(key->m_pFunctionName);
            key->m_pFunctionName = nullptr;
        }
    }
    return true;
}
