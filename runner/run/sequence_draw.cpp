/*
 * Draws a sequence element of a layer by walking its tracks side by side with the tree of
 * evaluated nodes. DrawLayerSequenceElement places the element in the world matrix, DrawSequence
 * takes off the sequence's origin, and DrawTrackList applies each node's matrix and hands the
 * track to the handler for its type. Nested sequences and clip masks lead back into DrawTrackList.
 * Matrix changes are scoped by WorldScope, while g_SequenceDraw holds the clipping state shared
 * between handlers. Batched geometry is flushed before stencil states change, because it is drawn
 * with the states in force when it is sent.
 */
#include "runner/run/sequence_draw.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "runner/core/timing_source.h"
#include "runner/draw/primitives.h"
#include "runner/draw/text_layout.h"
#include "runner/object/instance.h"
#include "runner/object/layer.h"
#include "runner/render/colours.h"
#include "runner/render/gl_states.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/vertex_batch.h"
#include "runner/sequence/sequence.h"
#include "runner/sprite/sprite_table.h"

namespace {

// Render state values: comparisons and stencil operations.
enum : uint32_t { kCmpEqual = 3, kCmpLessEqual = 4, kCmpGreater = 5 };
enum : uint32_t { kOpKeep = 1, kOpZero = 2, kOpReplace = 3, kOpIncrement = 7, kOpDecrement = 8 };
// A clipping state field that leaves its state as it is.
constexpr uint32_t kLeaveState = 0xCAFEBABE;
// A nine-slice sprite keeps its slices' size unless its track scales it by more than this.
constexpr float kNineSliceScaleSlack = 0.001f;

// Nested clip masks and the text clipping states.
struct ClippingMaskState {
    // Fields start as kLeaveState, so a state can name only what it changes: the text clip sets
    // five of the nine, and Apply passes over the rest.
    uint32_t stencilRef = kLeaveState, stencilEnable = kLeaveState, stencilFunc = kLeaveState,
             stencilPass = kLeaveState, colourWrite = kLeaveState, depthWrite = kLeaveState,
             alphaTest = kLeaveState, alphaRef = kLeaveState, alphaFunc = kLeaveState;

    // Fills all nine fields, so applying a captured state later brings back the alpha test and the
    // stencil switch as well as the clip's own changes.
    static ClippingMaskState Capture() {
        const RenderStateManager& s = g_States;
        ClippingMaskState state;
        state.stencilRef = s.GetRenderState(eRS_StencilRef);
        state.stencilEnable = s.GetRenderState(eRS_StencilEnable);
        state.stencilFunc = s.GetRenderState(eRS_StencilFunc);
        state.stencilPass = s.GetRenderState(eRS_StencilPass);
        state.colourWrite = s.GetRenderState(eRS_ColorWriteEnable);
        state.depthWrite = s.GetRenderState(eRS_ZWriteEnable);
        state.alphaTest = s.GetRenderState(eRS_AlphaTestEnable);
        state.alphaRef = s.GetRenderState(eRS_AlphaRef);
        state.alphaFunc = s.GetRenderState(eRS_AlphaFunc);
        return state;
    }
    void Apply() const {
        const std::pair<eRenderState, uint32_t> fields[] = {
            {eRS_StencilRef, stencilRef},        {eRS_StencilEnable, stencilEnable},
            {eRS_StencilFunc, stencilFunc},      {eRS_StencilPass, stencilPass},
            {eRS_ColorWriteEnable, colourWrite}, {eRS_ZWriteEnable, depthWrite},
            {eRS_AlphaTestEnable, alphaTest},    {eRS_AlphaRef, alphaRef},
            {eRS_AlphaFunc, alphaFunc},
        };
        for (const auto& [state, value] : fields) {
            if (value != kLeaveState) g_States.SetRenderState(state, value);
        }
    }
};

// clipDepth serves the clip-mask tracks and doubles as their stencil reference. The other two
// members serve clipped text: globalClipping is captured when the stack is empty and applied again
// once the stack has emptied.
struct SequenceDrawState {
    int32_t clipDepth = 0;  // nested clip masks (g_SeqClippingMaskDepth)
    std::vector<ClippingMaskState> clippingStack;
    ClippingMaskState globalClipping;
};
SequenceDrawState g_SequenceDraw;

// The world matrix for the duration of a scope, put back at its end.
class WorldScope {
public:
    WorldScope() { Graphics::GetMatrix(eMatrix_World, m_saved.m); }
    ~WorldScope() { Graphics::SetMatrix(eMatrix_World, m_saved.m); }
    WorldScope(const WorldScope&) = delete;
    WorldScope& operator=(const WorldScope&) = delete;
    // The world becomes `m` applied first, then the saved world.
    void Prepend(const zvMatrix& m) const {
        // Built from the saved world, not the current one, so a second call in the same scope
        // replaces the first instead of adding to it.
        zvMatrix world;
        zvMatrix::Multiply(world, m, m_saved);
        Graphics::SetMatrix(eMatrix_World, world.m);
    }
    const zvMatrix& Saved() const { return m_saved; }

private:
    zvMatrix m_saved;
};

// Stays the same for the whole walk, nested sequences included, so blend, alpha, layer offset and
// instance come from the outer element at every depth.
struct DrawContext {
    tagZVRECT_F area;
    CLayer* layer;
    CLayerSequenceElement* element;
    CSequenceInstance* instance;
};

// Declared early because the handlers below call it and it calls them.
void DrawTrackList(const DrawContext& context, TrackEvalNode* node, float head, float lastHead,
                   float direction, CSequenceBaseTrack* first, CSequence* sequence);

// The active keyframe of a track at a time: -1 without one (or a store).
const CKeyframe* KeyframeAt(CSequenceBaseTrack* track, float time, const CSequence* sequence,
                            int32_t* index) {
    IKeyframeStore* store = track->getKeyframes();
    if (store == nullptr) return nullptr;
    int32_t active = store->FindActive(time, sequence->m_length);
    // Without a store the index is left untouched, which is why callers start it at -1.
    if (index != nullptr) *index = active;
    return active >= 0 ? store->KeyframeAt(active) : nullptr;
}

uint32_t ClampByte(float value) {
    // Written as a negated comparison so that NaN also gives 0; casting NaN to an integer would be
    // undefined. Fractions are cut off: 254.9 gives 254.
    if (!(value > 0.0f)) return 0;
    return value < 255.0f ? static_cast<uint32_t>(value) : 255u;
}

// The element's blend tinted by a node's colours, and its alpha.
void TrackColour(const TrackEval& eval, const CLayerSequenceElement* element, uint32_t& colour,
                 float& alpha) {
    colour = 0;
    // The multiply and add parts are summed into one factor before the blend byte is scaled. A
    // byte of 200 with multiply 0.5 and add 0.25 gives 200 * 0.75 = 150. The three bytes keep
    // their places in the word.
    for (int32_t c = 0; c < 3; ++c) {
        auto blend = static_cast<float>((element->m_imageBlend >> (8 * c)) & 0xFFu);
        colour |= ClampByte(blend * (eval.colormultiply[c] + eval.coloradd[c])) << (8 * c);
    }
    alpha =
        std::min(1.0f, std::max(0.0f, (eval.colormultiply[3] + eval.coloradd[3]) * element->m_imageAlpha));
}

// The frame a graphic key shows at the head.
int32_t GraphicFrame(const TrackEval& eval, const CSprite* sprite, const CKeyframe* keyframe,
                     const CKeyframe* next, const CSequence* sequence, float head, float lastHead) {
    // The answer is chosen in this order: 0 for a sprite with fewer than two frames, then an
    // explicit image index, then the frame track of the sprite's own sequence, and last a plain
    // count of frames that wraps around.
    int32_t frames = sprite->m_numFrames;
    if (frames < 2) return 0;
    float end = keyframe->m_frame + keyframe->m_length;
    // A stretched key lasts up to one frame before the next key, or before the sequence's end when
    // no key follows. With a key at 10 and the next at 30, end is 29 and local runs from 0 to 19.
    if (keyframe->m_stretch) end = (next != nullptr ? next->m_frame : sequence->m_length) - 1.0f;
    float local = std::min(std::max(head, keyframe->m_frame), end) - keyframe->m_frame;
    const CSequence* own = Sprite_Sequence(sprite);
    double rate;
    if (own != nullptr) {
        // The rate is in sprite frames per frame of the outer sequence. A per-second speed of 15
        // in a sequence playing at 60 gives 0.25. For the other speed type the game's frame rate
        // comes in: 60 fps, a sequence at 30 and a speed of 0.5 give 60 / 30 * 0.5 = 1.
        rate = own->m_playbackSpeedType == eSpeed_PerSecond
                   ? own->m_playbackSpeed / sequence->m_playbackSpeed
                   : g_GameTimer.GetFPS() / sequence->m_playbackSpeed * own->m_playbackSpeed;
    } else if (sprite->m_playbackSpeed == 0.0f) {
        rate = 1.0;
    } else {
        rate = sprite->m_playbackSpeed;
        if (sprite->m_playbackSpeedType == SPRITE_SPEED_PER_SECOND) rate /= sequence->m_playbackSpeed;
    }
    auto rateF = static_cast<float>(rate);
    float time = local * rateF;
    // When the image speed is given, the node's animDistance takes the place of the time since the
    // key began. A negative distance leaves the plain time in use.
    if ((eval.evalFlags & kEvalFlagImageSpeed) != 0 && eval.animDistance >= 0.0f)
        time = rateF * eval.animDistance;
    if ((eval.evalFlags & kEvalFlagImageIndex) != 0) {
        // Rejects negative values and NaN together.
        if (!(eval.imageindex >= 0.0f)) return 0;
        // An explicit index is clamped, not wrapped, and limited as a float first so that a huge
        // value can't overflow the cast. With 4 frames, 2.7 gives 2 and 9.5 gives 3.
        return std::min(static_cast<int32_t>(std::min(eval.imageindex, static_cast<float>(frames))),
                        frames - 1);
    }
    // A sequence playback speed of zero makes the rate infinite or NaN, and the time with it;
    // neither can be wrapped or cast.
    if (!std::isfinite(time)) return 0;
    if (own != nullptr) {
        // The direction is read from the head's last movement; a head that hasn't moved counts as
        // going forward.
        float direction = lastHead > head ? -1.0f : 1.0f;
        bool finished = false, wrapped = false;
        HandleSequenceWrapping(own, time, direction, finished, wrapped);
        CSequenceSpriteFramesTrack* framesTrack = Sequence_FrameTrack(own);
        if (framesTrack == nullptr) return 0;
        IKeyframeStore* store = framesTrack->getKeyframeStore();
        if (store == nullptr) return 0;
        int32_t active = store->FindActive(time, own->m_length);
        auto* key =
            active >= 0 ? KeyAs<CSpriteFramesTrackKey>(store->KeyframeAt(active)->FirstKey()) : nullptr;
        // A time that falls on no frame key gives -1, which HandleSequenceGraphic passes on to
        // Draw unchanged.
        return key != nullptr ? key->m_imageIndex : -1;
    }
    // Keeps the cast below within the range of int32_t, outside which it would be undefined.
    if (!(std::fabs(time) < 2147483647.0f)) return 0;
    int32_t whole = static_cast<int32_t>(time) % frames;
    // The remainder keeps the sign of the time, so a negative time counts back from the last
    // frame: -1.5 with 4 frames gives -1, then 3.
    return whole < 0 ? whole + frames : whole;
}

void HandleSequenceGraphic(const DrawContext& context, const TrackEvalNode* node, CSequenceBaseTrack* track,
                           const CSequence* sequence, float head, float lastHead) {
    int32_t index = -1;
    const CKeyframe* keyframe = KeyframeAt(track, head, sequence, &index);
    if (keyframe == nullptr) return;
    auto* key = KeyAs<CGraphicTrackKey>(keyframe->FirstKey());
    CSprite* sprite = key != nullptr ? Sprite_Data(key->m_spriteIndex) : nullptr;
    if (sprite == nullptr) return;
    const TrackEval& eval = node->m_eval;
    int32_t frame = GraphicFrame(eval, sprite, keyframe, track->getKeyframes()->KeyframeAt(index + 1),
                                 sequence, head, lastHead);
    uint32_t colour;
    float alpha;
    TrackColour(eval, context.element, colour, alpha);
    float lx = context.layer != nullptr ? context.layer->m_xoffset : 0.0f;
    float ly = context.layer != nullptr ? context.layer->m_yoffset : 0.0f;
    auto ox = static_cast<float>(sprite->m_xOrigin), oy = static_cast<float>(sprite->m_yOrigin);
    const zvMatrix& m = eval.matrix;
    // The lengths of the matrix's first two rows are the node's own scale, free of its rotation: a
    // row of (0, 2) gives 2. The lengths are never negative, so a mirrored axis keeps its sign in
    // the matrix.
    float scaleX = std::sqrt(m.m[0] * m.m[0] + m.m[1] * m.m[1]);
    float scaleY = std::sqrt(m.m[4] * m.m[4] + m.m[5] * m.m[5]);
    bool nineSlice =
        sprite->m_nineSlice != nullptr && sprite->m_nineSlice->enabled &&
        (std::fabs(scaleX - 1.0f) > kNineSliceScaleSlack || std::fabs(scaleY - 1.0f) > kNineSliceScaleSlack);
    if (!nineSlice) {
        sprite->Draw(static_cast<float>(frame), ox + lx, oy + ly, 1.0f, 1.0f, 0.0f, colour, alpha);
        return;
    }
    // The slices keep their size: the scale comes out of the world and goes to the sprite.
    WorldScope world;
    // The world here is the node's matrix followed by its parents', so dividing the first two rows
    // takes out this node's scale and leaves rotation, position and the parents' scale. A zero
    // scale is not divided out.
    zvMatrix unscaled = world.Saved();
    if (scaleX != 0.0f) {
        unscaled.m[0] /= scaleX;
        unscaled.m[1] /= scaleX;
    }
    if (scaleY != 0.0f) {
        unscaled.m[4] /= scaleY;
        unscaled.m[5] /= scaleY;
    }
    Graphics::SetMatrix(eMatrix_World, unscaled.m);
    // The world no longer scales the position, so the origin is multiplied here instead: an origin
    // of 8 at scale 2 is passed as 16.
    sprite->Draw(static_cast<float>(frame), ox * scaleX + lx, oy * scaleY + ly, scaleX, scaleY, 0.0f, colour,
                 alpha);
}

void HandleSequenceSequence(const DrawContext& context, TrackEvalNode* node, CSequenceBaseTrack* track,
                            const CSequence* sequence, float head, float lastHead) {
    int32_t index = -1;
    const CKeyframe* keyframe = KeyframeAt(track, head, sequence, &index);
    if (keyframe == nullptr) return;
    auto* key = KeyAs<CSequenceTrackKey>(keyframe->FirstKey());
    CSequence* nested = key != nullptr ? g_SequenceManager.GetSequenceFromID(key->m_sequenceId) : nullptr;
    if (nested == nullptr) return;
    // These stay pushed until the function returns, so they are in place while the nested tracks
    // are drawn.
    StackPush pushKeyframe(keyframe), pushKey(key), pushNested(nested);
    const CKeyframe* next = track->getKeyframes()->KeyframeAt(index + 1);
    float start = keyframe->m_frame;
    float span = keyframe->m_length;
    if (keyframe->m_stretch) span = (next != nullptr ? next->m_frame : sequence->m_length) - start;
    float whole = std::trunc(head);
    // The key covers a half-open range of whole frames. With a start of 10 and a span of 20, a
    // head of 29.9 still counts as 29 and is drawn, while 30 is not.
    if (!(start <= whole && whole < start + span)) return;
    // The rate turns outer frames into nested frames and stays 1 when the outer sequence has a
    // speed of zero, which also avoids dividing by it.
    float rate = 1.0f;
    if (sequence->m_playbackSpeed != 0.0f) {
        rate = nested->m_playbackSpeed;
        if (sequence->m_playbackSpeedType == eSpeed_PerSecond) rate /= sequence->m_playbackSpeed;
        if ((node->m_eval.evalFlags & kEvalFlagImageSpeed) != 0) rate *= node->m_eval.imagespeed;
    }
    auto mapped = [&](float position) {
        // Clamped to the key's last whole frame, then scaled. With a start of 10, a span of 20,
        // and a nested speed of 30 inside 60 per second, a head of 20 maps to (20 - 10) * 0.5 = 5,
        // and 29.6 maps to 19 * 0.5 = 9.5.
        return (std::min(std::max(position, start), start + span - 1.0f) - start) * rate;
    };
    float nestedHead = mapped(head);
    float direction = lastHead > head ? -1.0f : 1.0f;
    bool finished = false, wrapped = false;
    HandleSequenceWrapping(nested, nestedHead, direction, finished, wrapped);
    // The nested sequence's tracks pair with the children of this track's node. The call bypasses
    // DrawSequence, so no origin is taken off here.
    DrawTrackList(context, node->m_pFirstChild, nestedHead, mapped(lastHead), direction,
                  nested->m_pFirstTrack, nested);
}

// The stencil states of one clip-mask pass.
void MaskPassStates(uint32_t reference, uint32_t operation) {
    // Only pixels with some alpha whose stencil value equals the reference are changed. With
    // colour and depth writes off, the pass leaves its mark in the stencil alone.
    g_States.SetRenderState(eRS_AlphaTestEnable, 1);
    g_States.SetRenderState(eRS_AlphaRef, 0);
    g_States.SetRenderState(eRS_AlphaFunc, kCmpGreater);
    g_States.SetRenderState(eRS_StencilEnable, 1);
    g_States.SetRenderState(eRS_StencilFunc, kCmpEqual);
    g_States.SetRenderState(eRS_StencilRef, reference);
    g_States.SetRenderState(eRS_StencilPass, operation);
    g_States.SetRenderState(eRS_ColorWriteEnable, 0);
    g_States.SetRenderState(eRS_ZWriteEnable, 0);
}

void HandleSequenceClipMask(const DrawContext& context, TrackEvalNode* node, CSequenceBaseTrack* track,
                            CSequence* sequence, float head, float lastHead, float direction) {
    // The mask is the first child of type 9, the subject the first of type 10, each with the
    // child node at its position.
    CSequenceBaseTrack *mask = nullptr, *subject = nullptr;
    TrackEvalNode *maskNode = nullptr, *subjectNode = nullptr;
    // The cursor must move exactly as it does in DrawTrackList, or the mask and subject would be
    // paired with the wrong nodes.
    TrackEvalNode* cursor = node->m_pFirstChild;
    for (CSequenceBaseTrack* child = track->m_pFirstChild; child != nullptr; child = child->m_pNext) {
        // Real to String tracks and disabled tracks have no node, so the cursor stays where it is.
        if (child->m_type >= eSTT_Real && child->m_type <= eSTT_String) continue;
        if (!child->enabled()) continue;
        if (child->m_type == eSTT_ClipMask_Mask && mask == nullptr) {
            mask = child;
            maskNode = cursor;
        } else if (child->m_type == eSTT_ClipMask_Subject && subject == nullptr) {
            subject = child;
            subjectNode = cursor;
        }
        if (cursor != nullptr) cursor = cursor->m_pNext;
    }
    if (mask == nullptr || subject == nullptr || maskNode == nullptr || subjectNode == nullptr) return;
    int32_t depth = g_SequenceDraw.clipDepth;
    auto reference = static_cast<uint32_t>(depth);
    auto drawMask = [&]() {
        StackPush pushMask(mask);
        DrawTrackList(context, maskNode->m_pFirstChild, head, lastHead, direction, mask->m_pFirstChild,
                      sequence);
    };
    // Sends what was batched earlier before the states change, or it would be drawn as part of the
    // mask.
    Graphics::Flush();
    if (depth == 0) g_States.SaveStates();
    // At depth 0 this raises the mask's pixels from 0 to 1. A pixel already raised no longer
    // equals the reference, so overlapping parts of the mask count once.
    MaskPassStates(reference, kOpIncrement);
    g_SequenceDraw.clipDepth = depth + 1;
    drawMask();
    Graphics::Flush();
    g_SequenceDraw.clipDepth = depth;
    // For the outermost mask the saved colour, depth and alpha-test states return, so the subject
    // is visible. At a greater depth the writes stay off, as MaskPassStates left them.
    if (depth == 0) {
        for (eRenderState state :
             {eRS_ColorWriteEnable, eRS_ZWriteEnable, eRS_AlphaTestEnable, eRS_AlphaRef, eRS_AlphaFunc}) {
            g_States.SetRenderState(state, g_States.PeekPrevState(state));
        }
    }
    // The comparison is still "equal", so the subject is drawn only where the mask raised the
    // stencil, and keeping the values leaves the mask intact for the pass that lowers it.
    g_States.SetRenderState(eRS_StencilRef, reference + 1);
    g_States.SetRenderState(eRS_StencilPass, kOpKeep);
    {
        StackPush pushSubject(subject);
        DrawTrackList(context, subjectNode->m_pFirstChild, head, lastHead, direction, subject->m_pFirstChild,
                      sequence);
    }
    Graphics::Flush();
    // The mask drawn again brings its stencil values back to the depth outside.
    MaskPassStates(reference + 1, kOpDecrement);
    g_SequenceDraw.clipDepth = depth + 1;
    drawMask();
    Graphics::Flush();
    g_SequenceDraw.clipDepth = depth;
    // Pairs with the SaveStates above and has to follow the last flush, so that the second mask
    // pass is sent under its own states.
    if (depth == 0) g_States.RestoreStates();
}

void HandleSequenceInstance(const DrawContext& context, CSequenceBaseTrack* track, const CSequence* sequence,
                            float head) {
    const CKeyframe* keyframe = KeyframeAt(track, head, sequence, nullptr);
    if (keyframe == nullptr) return;
    StackPush pushKeyframe(keyframe);
    WorldScope world;
    zvMatrix identity;
    zvMatrix::SetIdentity(identity);
    // Instances are drawn under an identity world, so the matrices of the track and its parents
    // are not applied to them here. The scope puts the world back afterwards.
    Graphics::SetMatrix(eMatrix_World, identity.m);
    for (const auto& entry : *keyframe->m_channels) {
        // Pushed for one round of the loop, so the keys of several channels don't pile up.
        StackPush pushKey(entry.v);
        CSeqTrackInstanceInfo* info = context.instance->FindInstanceInfo();
        CInstance* instance =
            info != nullptr && info->instanceId >= 0 ? CInstance::Find(info->instanceId) : nullptr;
        // Skips keys without a live instance, and instances that are not flagged as drawn by a
        // sequence.
        if (instance == nullptr || (instance->m_Instflags & INSTANCE_DRAWN_BY_SEQUENCE) == 0) continue;
        DrawInstanceAsElement(instance);
    }
}

// The frame of a clipped text: a white quad from (0, 0) to (w + 1, h + 1), sent at once.
void DrawTextFrame(float width, float height) {
    GR_Draw_Rectangle_Ext(0.0f, 0.0f, width + 1.0f, height + 1.0f, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                          false);
    // Callers change the stencil states right afterwards; a quad left in the batch would be drawn
    // with the new ones.
    Graphics::Flush();
}

// Lays the text out with the node's spacing and frame size and draws it at the local origin.
// Wrapped text that overflows its frame is clipped: the frame is first written to the stencil,
// then the text is drawn against it, and the frame is drawn once more afterwards. Font, colour and
// alpha are global drawing settings, so they are saved first and put back at the end.
void HandleSequenceText(const DrawContext& context, const TrackEvalNode* node, CSequenceBaseTrack* track,
                        const CSequence* sequence, float head) {
    const CKeyframe* keyframe = KeyframeAt(track, head, sequence, nullptr);
    if (keyframe == nullptr) return;
    auto* key = KeyAs<CTextTrackKey>(keyframe->FirstKey());
    if (key == nullptr || key->m_pText == nullptr) return;
    const TrackEval& eval = node->m_eval;
    int32_t savedFont = GR_Text_Get_Font();
    uint32_t savedColour = GR_Draw_Get_Color();
    float savedAlpha = GR_Draw_Get_Alpha();
    GR_Text_Set_Font(key->m_fontIndex);
    uint32_t colour;
    float alpha;
    TrackColour(eval, context.element, colour, alpha);
    ZVVQL_draw_set_colour(static_cast<int32_t>(colour));
    ZVVQL_draw_set_alpha(alpha);
    // A parameter counts only when its bit is set in setMask; otherwise the spacings are 0 and the
    // frame size is -1.
    auto given = [&](int32_t parameter) { return (eval.setMask & ParameterBit(parameter)) != 0; };
    float frameWidth = given(eT_FrameSize) ? eval.frameSizeX : -1.0f;
    float frameHeight = given(eT_FrameSize) ? eval.frameSizeY : -1.0f;
    float characterSpacing = given(eT_CharacterSpacing) ? eval.characterSpacing : 0.0f;
    float lineSpacing = given(eT_LineSpacing) ? eval.lineSpacing : 0.0f;
    float paragraphSpacing = given(eT_ParagraphSpacing) ? eval.paragraphSpacing : 0.0f;
    TStringList lines;
    float width = 0.0f, height = 0.0f;
    Split_TextBlock_IDEstyle(key->m_pText, lines, static_cast<int32_t>(frameWidth),
                             static_cast<int32_t>(frameHeight), key->m_alignment, key->m_wrap,
                             characterSpacing, lineSpacing, paragraphSpacing, &width, &height);
    // Two units of overflow are tolerated: with a frame 100 wide, a width of 102 is drawn without
    // clipping and 102.5 is clipped.
    bool clipped = key->m_wrap && (width > frameWidth + 2.0f || height > frameHeight + 2.0f);
    ClippingMaskState captured;
    bool alphaTestWasOff = false;
    if (clipped) {
        Graphics::Flush();
        std::vector<ClippingMaskState>& stack = g_SequenceDraw.clippingStack;
        if (stack.empty()) {
            // Captured before the stencil is switched on, so applying it at the end also returns
            // that switch to its earlier value.
            g_SequenceDraw.globalClipping = ClippingMaskState::Capture();
            g_States.SetRenderState(eRS_StencilEnable, 1);
        }
        captured = g_SequenceDraw.globalClipping;
        alphaTestWasOff = captured.alphaTest == 0;
        ClippingMaskState clip;
        // On an empty stack the reference is 1. "Greater" then passes where the stored value is 0,
        // and "replace" writes 1 over the frame's area.
        clip.stencilRef = static_cast<uint32_t>(stack.size()) + 1;
        clip.stencilFunc = kCmpGreater;
        clip.stencilPass = kOpReplace;
        clip.colourWrite = 0;
        clip.depthWrite = 0;
        clip.Apply();
        stack.push_back(clip);
        if (alphaTestWasOff) {
            g_States.SetRenderState(eRS_AlphaTestEnable, 1);
            g_States.SetRenderState(eRS_AlphaRef, 0);
            g_States.SetRenderState(eRS_AlphaFunc, kCmpGreater);
        }
        DrawTextFrame(frameWidth, frameHeight);
        bool nested = stack.size() > 1;
        // With reference 1, "less or equal" passes inside the frame and fails outside, where the
        // stencil is 0. Text raises the value to 2, which still passes, so overlapping glyphs are
        // drawn too.
        g_States.SetRenderState(eRS_StencilPass, kOpIncrement);
        g_States.SetRenderState(eRS_StencilFunc, nested ? kCmpEqual : kCmpLessEqual);
        g_States.SetRenderState(eRS_ColorWriteEnable, nested ? 0 : captured.colourWrite);
        g_States.SetRenderState(eRS_ZWriteEnable, nested ? 0 : captured.depthWrite);
        // The alpha test was changed only for the frame quad; the text is drawn with the settings
        // from before.
        if (alphaTestWasOff) {
            g_States.SetRenderState(eRS_AlphaTestEnable, captured.alphaTest);
            g_States.SetRenderState(eRS_AlphaRef, captured.alphaRef);
            g_States.SetRenderState(eRS_AlphaFunc, captured.alphaFunc);
        }
    }
    GR_StringList_Draw_IDEstyle(0.0f, 0.0f, lines, characterSpacing, frameWidth, 0.0f);
    if (clipped) {
        // The text has to be sent while its own stencil test is in force.
        Graphics::Flush();
        if (alphaTestWasOff) {
            g_States.SetRenderState(eRS_AlphaTestEnable, 1);
            g_States.SetRenderState(eRS_AlphaRef, 0);
            g_States.SetRenderState(eRS_AlphaFunc, kCmpGreater);
        }
        g_States.SetRenderState(eRS_StencilPass, kOpZero);
        g_States.SetRenderState(eRS_StencilFunc, kCmpEqual);
        g_States.SetRenderState(eRS_ColorWriteEnable, 0);
        g_States.SetRenderState(eRS_ZWriteEnable, 0);
        DrawTextFrame(frameWidth, frameHeight);
        std::vector<ClippingMaskState>& stack = g_SequenceDraw.clippingStack;
        stack.pop_back();
        if (!stack.empty()) {
            // An outer clip gets its partial state back; once the stack is empty, the full state
            // captured at the start returns.
            stack.back().Apply();
        } else {
            g_SequenceDraw.globalClipping.Apply();
        }
    }
    GR_Text_Set_Font(savedFont);
    // The top byte is masked off because only the colour is set here; alpha goes back through its
    // own call.
    ZVVQL_draw_set_colour(static_cast<int32_t>(savedColour & 0xFFFFFFu));
    ZVVQL_draw_set_alpha(savedAlpha);
}

void DrawTrackList(const DrawContext& context, TrackEvalNode* node, float head, float lastHead,
                   float direction, CSequenceBaseTrack* first, CSequence* sequence) {
    // Stops drawing when the stack is too deep, which ends the recursion of a sequence that
    // contains itself.
    if (g_SeqStack.Count() > kMostSequenceNesting) return;
    TrackEvalNode* cursor = node;
    auto advance = [&cursor]() {
        if (cursor != nullptr) cursor = cursor->m_pNext;
    };
    for (CSequenceBaseTrack* track = first; track != nullptr; track = track->m_pNext) {
        // Tracks and nodes are paired by position. Skipped value and disabled tracks have no node,
        // but hidden ones do: with A disabled, B hidden and C shown, the nodes are those of B and
        // C, so B must advance the cursor for C to get its own.
        if ((track->m_type >= eSTT_Real && track->m_type <= eSTT_String) || !track->enabled()) continue;
        if (!track->visible()) {
            advance();
            continue;
        }
        StackPush pushTrack(track);
        // HandleSequenceClipMask draws these two itself, so they are passed over when the clip
        // mask's children are walked below. A track left without a node has no matrix and is
        // skipped as well.
        if (track->m_type == eSTT_ClipMask_Mask || track->m_type == eSTT_ClipMask_Subject ||
            cursor == nullptr) {
            advance();
            continue;
        }
        {
            // The scope covers the track and its children, so children inherit the matrix and the
            // next sibling starts again from the parent's world.
            WorldScope world;
            world.Prepend(cursor->m_eval.matrix);
            switch (track->m_type) {
                case eSTT_Graphic:
                    HandleSequenceGraphic(context, cursor, track, sequence, head, lastHead);
                    break;
                case eSTT_Sequence:
                    HandleSequenceSequence(context, cursor, track, sequence, head, lastHead);
                    break;
                case eSTT_ClipMask:
                    HandleSequenceClipMask(context, cursor, track, sequence, head, lastHead, direction);
                    break;
                case eSTT_Instance:
                    HandleSequenceInstance(context, track, sequence, head);
                    break;
                case eSTT_Text:
                    HandleSequenceText(context, cursor, track, sequence, head);
                    break;
                // Other types draw nothing themselves, but their matrix still applies to the
                // children below.
                default:
                    break;
            }
            // Children are drawn after their parent's own content, and so over it.
            if (track->m_pFirstChild != nullptr) {
                DrawTrackList(context, cursor->m_pFirstChild, head, lastHead, direction, track->m_pFirstChild,
                              sequence);
            }
        }
        advance();
    }
}

void DrawSequence(const DrawContext& context, TrackEvalNode* root, float head, float lastHead,
                  float direction, CSequence* sequence, bool keepOrigin) {
    if (sequence == nullptr) return;
    if (keepOrigin || (sequence->m_xorigin == 0.0f && sequence->m_yorigin == 0.0f)) {
        DrawTrackList(context, root, head, lastHead, direction, sequence->m_pFirstTrack, sequence);
        return;
    }
    WorldScope world;
    // Applied before the rest of the world, so the origin becomes the point the element is placed,
    // scaled and rotated about: with an origin of (32, 16), that point moves to (0, 0).
    world.Prepend(zvMatrix::Translation(-sequence->m_xorigin, -sequence->m_yorigin));
    DrawTrackList(context, root, head, lastHead, direction, sequence->m_pFirstTrack, sequence);
}

}  // namespace

// The element must be a CLayerSequenceElement, since the cast isn't checked. Nothing is drawn when
// its instance or sequence can't be found or the instance has no evaluated tracks.
void DrawLayerSequenceElement(tagZVRECT_F area, CLayer* layer, CLayerElementBase* element) {
    auto* sequenceElement = static_cast<CLayerSequenceElement*>(element);
    CSequenceInstance* instance = g_SequenceManager.GetInstanceFromID(sequenceElement->m_instanceIndex);
    if (instance == nullptr || instance->m_pActiveTracks == nullptr) return;
    CSequence* sequence = g_SequenceManager.GetSequenceFromID(instance->m_sequence);
    if (sequence == nullptr) return;
    DrawContext context{area, layer, sequenceElement, instance};
    StackPush pushSequence(sequence);
    auto draw = [&]() {
        DrawSequence(context, instance->m_pActiveTracks, instance->m_headPosition,
                     instance->m_lastHeadPosition, instance->m_headDirection, sequence, false);
    };
    // An element at (0, 0) without rotation or scaling needs no matrix of its own, so the world is
    // left alone.
    if (sequenceElement->m_x == 0.0f && sequenceElement->m_y == 0.0f &&
        sequenceElement->m_imageAngle == 0.0f && sequenceElement->m_imageScaleX == 1.0f &&
        sequenceElement->m_imageScaleY == 1.0f) {
        draw();
        return;
    }
    zvMatrix scale, rotate, placed, product;
    zvMatrix::SetIdentity(scale);
    scale.m[0] = sequenceElement->m_imageScaleX;
    scale.m[5] = sequenceElement->m_imageScaleY;
    zvMatrix::SetZRotation(rotate, sequenceElement->m_imageAngle);
    // Scale comes first, then rotation, then position, so the position itself is neither scaled
    // nor rotated. With scale 2, angle 0 and position (100, 50), the point (10, 0) lands at (120,
    // 50).
    zvMatrix::Multiply(product, scale, rotate);
    zvMatrix::Multiply(placed, product, zvMatrix::Translation(sequenceElement->m_x, sequenceElement->m_y));
    WorldScope world;
    world.Prepend(placed);
    draw();
}
