// Track keys: the payload of one channel at one keyframe (which sprite a graphic track shows,
// which object an instance track controls, which sequence a sequence track nests, which sound an
// audio track plays, a text, flag, string, colour or number, and the messages or the script
// method of a sequence's own event keyframes). Every key is a collected script object ("keyframe
// data", object kind 16) whose fields scripts read and change through properties; a key knows its
// own kind, so code that finds a key in a channel map takes it as its kind only when it is one.
#pragma once

#include <cstdint>
#include <vector>

#include "runner/sequence/sequence_base.h"

class CAnimCurve;

enum eTrackKeyKind : int32_t {
    TRACKKEY_MOMENT = 0,
    TRACKKEY_GRAPHIC,
    TRACKKEY_INSTANCE,
    TRACKKEY_SEQUENCE,
    TRACKKEY_AUDIO,
    TRACKKEY_TEXT,
    TRACKKEY_SPRITE_FRAMES,
    TRACKKEY_BOOL,
    TRACKKEY_STRING,
    TRACKKEY_COLOUR,
    TRACKKEY_REAL,
    TRACKKEY_MESSAGE,
};

class CTrackKeyBase : public CSequenceBaseClass {
public:
    ~CTrackKeyBase() override = default;
    // Attaches the class's prototype and property list (each kind its own).
    virtual void SetupObject();

    int32_t m_channel = -1;
    const int32_t m_keyKind;

protected:
    explicit CTrackKeyBase(int32_t keyKind);
};

// The key as its own kind, or null when it is another kind (or null).
template <typename Key>
Key* KeyAs(CTrackKeyBase* key) {
    return key != nullptr && key->m_keyKind == Key::kKind ? static_cast<Key*>(key) : nullptr;
}

class CGraphicTrackKey : public CTrackKeyBase {
public:
    static constexpr int32_t kKind = TRACKKEY_GRAPHIC;
    CGraphicTrackKey();
    void SetupObject() override;
    int32_t m_spriteIndex = -1;
};

class CInstanceTrackKey : public CTrackKeyBase {
public:
    static constexpr int32_t kKind = TRACKKEY_INSTANCE;
    CInstanceTrackKey();
    void SetupObject() override;
    int32_t m_objectIndex = -1;
};

class CSequenceTrackKey : public CTrackKeyBase {
public:
    static constexpr int32_t kKind = TRACKKEY_SEQUENCE;
    CSequenceTrackKey();
    void SetupObject() override;
    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;
    int32_t m_sequenceId = -1;  // an id of the sequence table
};

class CAudioTrackKey : public CTrackKeyBase {
public:
    static constexpr int32_t kKind = TRACKKEY_AUDIO;
    CAudioTrackKey();
    void SetupObject() override;
    int32_t m_soundIndex = -1;
    int32_t m_emitterIndex = -1;
    int32_t m_playbackMode = 0;  // 0 loops
};

class CTextTrackKey : public CTrackKeyBase {
public:
    static constexpr int32_t kKind = TRACKKEY_TEXT;
    CTextTrackKey();
    ~CTextTrackKey() override;
    void SetupObject() override;
    char* m_pText = nullptr;  // owned
    bool m_wrap = false;
    int32_t m_alignment = 0;  // bits 0 to 7 horizontal, 8 and up vertical
    int32_t m_fontIndex = -1;
};

class CSpriteFramesTrackKey : public CTrackKeyBase {
public:
    static constexpr int32_t kKind = TRACKKEY_SPRITE_FRAMES;
    CSpriteFramesTrackKey();
    void SetupObject() override;
    int32_t m_imageIndex = 0;
};

class CBoolTrackKey : public CTrackKeyBase {
public:
    static constexpr int32_t kKind = TRACKKEY_BOOL;
    CBoolTrackKey();
    void SetupObject() override;
    bool m_value = false;
};

class CStringTrackKey : public CTrackKeyBase {
public:
    static constexpr int32_t kKind = TRACKKEY_STRING;
    CStringTrackKey();
    ~CStringTrackKey() override;
    void SetupObject() override;
    char* m_pValue = nullptr;  // owned
};

// The curve of a real or colour key: held (a free-standing curve the key owns, with the
// embedded flag) or named (a curve of the curve table by id); neither for a constant key.
struct TrackKeyCurve {
    int32_t embedded = 0;
    int32_t curveId = -1;
    CAnimCurve* held = nullptr;

    // The curve the key reads: the held one, else the table's of that id, else null.
    CAnimCurve* Curve() const;
    // The table's curve of that id, or null.
    CAnimCurve* Named() const;
    void Drop() { *this = TrackKeyCurve(); }
};

class CColorTrackKey : public CTrackKeyBase {
public:
    static constexpr int32_t kKind = TRACKKEY_COLOUR;
    CColorTrackKey();
    void SetupObject() override;
    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;
    uint32_t m_colour = 0xFFFFFFFFu;  // red in the low byte, then green, blue, alpha
    TrackKeyCurve m_curve;
};

class CRealTrackKey : public CTrackKeyBase {
public:
    static constexpr int32_t kKind = TRACKKEY_REAL;
    CRealTrackKey();
    void SetupObject() override;
    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;
    float m_value = 0.0f;
    TrackKeyCurve m_curve;
};

class CMessageEventKey : public CTrackKeyBase {
public:
    static constexpr int32_t kKind = TRACKKEY_MESSAGE;
    CMessageEventKey();
    ~CMessageEventKey() override;
    void SetupObject() override;
    // Owned texts; an absent one is null.
    std::vector<char*> m_events;
};

// A moment: the name of the script function to call, kept until the game's functions are known;
// then the method in the key's "event" variable (the number -1 when no function had the name).
class CMomentEventKey : public CTrackKeyBase {
public:
    static constexpr int32_t kKind = TRACKKEY_MOMENT;
    CMomentEventKey();
    ~CMomentEventKey() override;
    char* m_pFunctionName = nullptr;  // owned
};

// Forgets the key classes' prototypes: the next key of each class makes its own anew (after the
// variable names were registered anew).
void TrackKeys_ForgetPrototypes();

struct TrackKeysState {
    // The shared prototype of the plain "SequenceKeyframeData" class (the moment key's), and its
    // set-up on a script object.
    ZVObjectBase* sequenceKeyframeDataPrototype = nullptr;
};
extern TrackKeysState g_TrackKeys;
void JS_SequenceKeyframeDataConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                        RValue* args);
// The set-ups of the key kinds on script objects (the object in the result value).
void JS_SequenceGraphicKeyframeDataConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other,
                                               int argc, RValue* args);
void JS_SequenceInstanceKeyframeDataConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other,
                                                int argc, RValue* args);
void JS_SequenceSequenceKeyframeDataConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other,
                                                int argc, RValue* args);
void JS_SequenceAudioKeyframeDataConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other,
                                             int argc, RValue* args);
void JS_SequenceTextKeyframeDataConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                            RValue* args);
void JS_SequenceSpriteFramesKeyframeDataConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other,
                                                    int argc, RValue* args);
void JS_SequenceBoolKeyframeDataConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                            RValue* args);
void JS_SequenceStringKeyframeDataConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other,
                                              int argc, RValue* args);
void JS_SequenceColourKeyframeDataConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other,
                                              int argc, RValue* args);
void JS_SequenceRealKeyframeDataConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                            RValue* args);
void JS_SequenceMessageEventKeyframeDataConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other,
                                                    int argc, RValue* args);
