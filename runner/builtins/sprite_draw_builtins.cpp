// The sprite-drawing builtins: draw_self and the draw_sprite family, each resolving the sprite,
// refusing the kinds it cannot draw and handing the work to one draw of the sprite; and the
// texture builtins of the same family (corner ids, the global texture scale, an entry's
// texture coordinates).
#include <cmath>
#include <initializer_list>

#include "runner/builtins/draw_fast_paths.h"
#include "runner/builtins/graphic_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/script_array.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/room.h"
#include "runner/render/colours.h"
#include "runner/render/image_decode.h"
#include "runner/render/texture_pages.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_table.h"

namespace {

// White as a 24-bit blend colour with the top byte clear; opacity goes to the draw calls as a
// separate alpha, so it is never packed in here.
constexpr uint32_t kWhite = 0xFFFFFF;

// The calling instance's current frame (0 outside an instance).
float CurrentFrame(ZVObjectBase* self) {
    CInstance* instance = AsInstance(self);
    return instance != nullptr ? instance->GetImageIndex() : 0.0f;
}

// A negative integer frame is the floor of the instance's frame.
int32_t IntegerFrame(ZVObjectBase* self, int32_t frame) {
    // A frame of zero or more is handed on as given, with no check against the number of frames
    // the sprite has.
    if (frame >= 0) return frame;
    // Floor and truncation part ways below zero: 2.7 gives 2 either way, but -0.5 gives -1 here,
    // so the answer can still be negative.
    double f = std::floor(static_cast<double>(CurrentFrame(self)));
    // The range is tested before the cast because converting a double that does not fit an int32_t
    // is undefined. NaN fails both comparisons and so gives 0, as does a value on or beyond either
    // bound.
    return f > -2147483648.0 && f < 2147483647.0 ? static_cast<int32_t>(f) : 0;
}

// The sprite of a builtin, or null after the error is raised.
CSprite* Resolve(int32_t index) {
    CSprite* sprite = Sprite_Data(index);
    // Execution carries on after the error is raised, so the null still reaches the caller, which
    // must return without drawing.
    if (sprite == nullptr) ZVError("Trying to draw non-existing sprite.");
    return sprite;
}

// Raises the kind errors of the builtins that draw bitmaps only (or, with vectorOk, bitmaps and
// vector sprites); true when the sprite may be drawn.
bool KindAllowed(const CSprite* sprite, const char* name, bool vectorOk) {
    // Skeletal sprites are refused whatever vectorOk says. The name is the script name of the
    // calling builtin, so the message points at the call the script made.
    if (sprite->m_type == SPRITE_TYPE_SKELETAL) {
        ZVError("%s: not supported for skeleton based sprites", name);
        return false;
    }
    // The stretched and tiled builtins pass vectorOk as true; the pos, part and general ones pass
    // false. draw_self, draw_sprite and draw_sprite_ext skip this check altogether and hand every
    // kind of sprite to the draw.
    if (sprite->m_type == SPRITE_TYPE_VECTOR && !vectorOk) {
        ZVError("%s: not supported for vector sprites", name);
        return false;
    }
    return true;
}

// The 0 without a running room keeps this callable at any time; the tiled builtins return before
// they would use it.
float RoomWidth() {
    return g_RunnerState.runRoom != nullptr ? static_cast<float>(g_RunnerState.runRoom->m_width) : 0.0f;
}
float RoomHeight() {
    return g_RunnerState.runRoom != nullptr ? static_cast<float>(g_RunnerState.runRoom->m_height) : 0.0f;
}

// Keeps the low 24 bits and drops whatever the script left in the top byte: -1 becomes 0xFFFFFF,
// and 0x80102030 becomes 0x102030.
uint32_t Colour(const RValue* args, int index) {
    return static_cast<uint32_t>(ZVGetInt32(args, index)) & 0xFFFFFF;
}

// Draws with the instance as the skeleton's animation source, then none.
class DrawInstanceScope {
public:
    // The source is one static pointer shared by all skeleton drawing, so it has to be set before
    // Draw is called. It becomes null when self is not an instance.
    explicit DrawInstanceScope(ZVObjectBase* self) { CSkeletonSprite::ms_drawInstance = AsInstance(self); }
    // The pointer is cleared, not put back to its former value, so scopes must not be nested: the
    // end of an inner one would leave the rest of the outer one without an instance.
    ~DrawInstanceScope() { CSkeletonSprite::ms_drawInstance = nullptr; }
    // A copy would clear the shared pointer when it was destroyed, while the first scope was still
    // in use.
    DrawInstanceScope(const DrawInstanceScope&) = delete;
    DrawInstanceScope& operator=(const DrawInstanceScope&) = delete;
};

// Turns result into a new array holding the values in order. The array is complete before result
// is touched, and its reference passes to result without another being taken.
void SetRealArray(RValue& result, std::initializer_list<double> values) {
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    // The new array belongs to the owner current at the time of the call.
    array->m_Owner = g_ScriptArray.currentArrayOwner;
    array->SetLength(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    // Only the number is written, so each element keeps the kind SetLength gave it.
    for (double value : values) array->m_Array[i++].val = value;
    // What result held must be released before its fields are overwritten, or the reference to it
    // would be lost.
    FREE_RValue(&result);
    result.pRefArray = array;
    result.flags = 0;
    result.kind = VALUE_ARRAY;
}

}  // namespace

// --- Direct entry points ---

void ZVVQL_draw_self(ZVObjectBase* self) {
    CInstance* instance = AsInstance(self);
    // Outside an instance there is nothing to draw, and that is not an error: the call just
    // returns.
    if (instance == nullptr) return;
    CSprite* sprite = Sprite_Data(instance->i_spriteindex);
    if (sprite == nullptr) {
        ZVError("Trying to draw non-existing sprite.");
        return;
    }
    // Opened only once the sprite is known to exist, and closed when the function returns, after
    // the draw.
    DrawInstanceScope scope(self);
    sprite->Draw(instance->GetImageIndex(), instance->i_x, instance->i_y, instance->i_imagescalex,
                 instance->i_imagescaley, instance->i_imageangle, instance->i_imageblend,
                 instance->i_imagealpha);
}

void ZVVQL_draw_sprite(ZVObjectBase* self, int32_t sprite, float frame, float x, float y) {
    CSprite* data = Sprite_Data(sprite);
    if (data == nullptr) {
        ZVError("Unable to render sprite %d\n", sprite);
        return;
    }
    // Any negative frame stands for the instance's own, cut to a whole number: with the instance
    // at 2.7, -1 draws frame 2. Outside an instance it draws frame 0.
    if (frame < 0.0f) frame = std::trunc(CurrentFrame(self));
    data->DrawSimple(frame, x, y);
}

void ZVVQL_draw_sprite_ext(ZVObjectBase* self, int32_t sprite, float frame, float x, float y, float xscale,
                           float yscale, float rot, int32_t colour, float alpha) {
    CSprite* data = Sprite_Data(sprite);
    if (data == nullptr) {
        ZVError("Unable to render sprite %d\n", sprite);
        return;
    }
    if (frame < 0.0f) frame = std::trunc(CurrentFrame(self));
    DrawInstanceScope scope(self);
    // The colour arrives signed and unmasked from the caller, so it is cut to 24 bits here as
    // Colour does for script arguments.
    data->Draw(frame, x, y, xscale, yscale, rot, static_cast<uint32_t>(colour) & 0xFFFFFF, alpha);
}

void ZVVQL_draw_sprite_part(ZVObjectBase* self, int32_t sprite, int32_t frame, float left, float top,
                            float width, float height, float x, float y) {
    CSprite* data = Sprite_Data(sprite);
    if (data == nullptr) {
        ZVError("Unable to render sprite %d\n", sprite);
        return;
    }
    if (frame < 0) frame = static_cast<int32_t>(std::trunc(CurrentFrame(self)));
    // The part is drawn at its own size, in white, with the current drawing alpha, since this form
    // takes no scale, colour or alpha.
    data->DrawPart(frame, left, top, width, height, x, y, 1.0f, 1.0f, kWhite, GR_Draw_Get_Alpha());
}

// The lefts buffer is passed straight on, so the caller must keep it valid until the call returns.
// The sprite's full width goes with it, so no row can ask for a narrower piece.
void ZVVQL_draw_sprite_rows(ZVObjectBase* self, int32_t sprite, int32_t frame, const float* lefts,
                            int32_t rows, double y) {
    CSprite* data = Sprite_Data(sprite);
    if (data == nullptr) {
        ZVError("Unable to render sprite %d\n", sprite);
        return;
    }
    if (frame < 0) frame = static_cast<int32_t>(std::trunc(CurrentFrame(self)));
    data->DrawRows(frame, static_cast<float>(data->m_width), lefts, rows, y, kWhite, GR_Draw_Get_Alpha());
}

// --- Builtins ---

void F_DrawSelf(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue*) {
    // Registered with no arguments, so everything drawn comes from the instance's own fields and
    // the argument pointer is never read.
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return;
    CSprite* sprite = Resolve(instance->i_spriteindex);
    if (sprite == nullptr) return;
    DrawInstanceScope scope(self);
    sprite->Draw(instance->GetImageIndex(), instance->i_x, instance->i_y, instance->i_imagescalex,
                 instance->i_imagescaley, instance->i_imageangle, instance->i_imageblend,
                 instance->i_imagealpha);
}

void F_DrawSprite(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CSprite* sprite = Resolve(ZVGetInt32(args, 0));
    if (sprite == nullptr) return;
    float frame = ZVGetFloat(args, 1);
    // The instance's frame keeps its fraction here: 2.7 is passed on as 2.7.
    if (frame < 0.0f) frame = CurrentFrame(self);
    sprite->DrawSimple(frame, ZVGetFloat(args, 2), ZVGetFloat(args, 3));
}

void F_DrawSpriteExt(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CSprite* sprite = Resolve(ZVGetInt32(args, 0));
    if (sprite == nullptr) return;
    float frame = ZVGetFloat(args, 1);
    if (frame < 0.0f) frame = CurrentFrame(self);
    // All arguments are read before the scope opens, so the shared animation source is set for the
    // draw alone.
    float x = ZVGetFloat(args, 2), y = ZVGetFloat(args, 3);
    float xs = ZVGetFloat(args, 4), ys = ZVGetFloat(args, 5), rot = ZVGetFloat(args, 6);
    uint32_t colour = Colour(args, 7);
    float alpha = ZVGetFloat(args, 8);
    DrawInstanceScope scope(self);
    sprite->Draw(frame, x, y, xs, ys, rot, colour, alpha);
}

void F_DrawSpritePos(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CSprite* sprite = Resolve(ZVGetInt32(args, 0));
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_pos", false)) return;
    int32_t frame = ZVGetInt32(args, 1);
    float p[8];
    // Arguments 2 to 9 are the eight coordinates, kept in script order; argument 10 is the alpha.
    for (int i = 0; i < 8; ++i) p[i] = ZVGetFloat(args, 2 + i);
    sprite->DrawPos(frame, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], 0xFFFFFFFF, ZVGetFloat(args, 10));
}

void F_DrawSpriteStretched(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CSprite* sprite = Resolve(ZVGetInt32(args, 0));
    // Resolve comes first in the test, so KindAllowed never sees a null sprite, and each failure
    // raises a single error.
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_stretched", true)) return;
    int32_t frame = IntegerFrame(self, ZVGetInt32(args, 1));
    sprite->DrawStretched(frame, ZVGetFloat(args, 2), ZVGetFloat(args, 3), ZVGetFloat(args, 4),
                          ZVGetFloat(args, 5), kWhite, GR_Draw_Get_Alpha());
}

void F_DrawSpriteStretchedExt(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CSprite* sprite = Resolve(ZVGetInt32(args, 0));
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_stretched_ext", true)) return;
    int32_t frame = IntegerFrame(self, ZVGetInt32(args, 1));
    sprite->DrawStretched(frame, ZVGetFloat(args, 2), ZVGetFloat(args, 3), ZVGetFloat(args, 4),
                          ZVGetFloat(args, 5), Colour(args, 6), ZVGetFloat(args, 7));
}

void F_DrawSpritePart(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CSprite* sprite = Resolve(ZVGetInt32(args, 0));
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_part", false)) return;
    int32_t frame = IntegerFrame(self, ZVGetInt32(args, 1));
    // Arguments 2 to 7 are left, top, width, height, x and y.
    sprite->DrawPart(frame, ZVGetFloat(args, 2), ZVGetFloat(args, 3), ZVGetFloat(args, 4),
                     ZVGetFloat(args, 5), ZVGetFloat(args, 6), ZVGetFloat(args, 7), 1.0f, 1.0f, kWhite,
                     GR_Draw_Get_Alpha());
}

void F_DrawSpritePartExt(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CSprite* sprite = Resolve(ZVGetInt32(args, 0));
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_part_ext", false)) return;
    int32_t frame = IntegerFrame(self, ZVGetInt32(args, 1));
    // Same layout as draw_sprite_part up to argument 7; then 8 and 9 give the two scales that the
    // plain form fixes at 1, 10 the colour and 11 the alpha.
    sprite->DrawPart(frame, ZVGetFloat(args, 2), ZVGetFloat(args, 3), ZVGetFloat(args, 4),
                     ZVGetFloat(args, 5), ZVGetFloat(args, 6), ZVGetFloat(args, 7), ZVGetFloat(args, 8),
                     ZVGetFloat(args, 9), Colour(args, 10), ZVGetFloat(args, 11));
}

void F_DrawSpriteGeneral(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CSprite* sprite = Resolve(ZVGetInt32(args, 0));
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_general", false)) return;
    int32_t frame = IntegerFrame(self, ZVGetInt32(args, 1));
    float v[9];
    // Takes arguments 2 to 10; the four colours follow at 11 to 14 and the alpha at 15, which
    // makes up the 16 registered.
    for (int i = 0; i < 9; ++i) v[i] = ZVGetFloat(args, 2 + i);
    sprite->DrawGeneral(frame, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], Colour(args, 11),
                        Colour(args, 12), Colour(args, 13), Colour(args, 14), ZVGetFloat(args, 15));
}

void F_DrawSpriteTiled(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    // The room gives the area to tile, so without one nothing is drawn. This comes before Resolve,
    // so a bad sprite raises no error then either.
    if (g_RunnerState.runRoom == nullptr) return;
    CSprite* sprite = Resolve(ZVGetInt32(args, 0));
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_tiled", true)) return;
    int32_t frame = IntegerFrame(self, ZVGetInt32(args, 1));
    // The scales are fixed at 1, and the area starts at 0, 0 and has the room's size, not that of
    // a view.
    sprite->DrawTiled(frame, ZVGetFloat(args, 2), ZVGetFloat(args, 3), 1.0f, 1.0f, true, true, 0.0f, 0.0f,
                      RoomWidth(), RoomHeight(), kWhite, GR_Draw_Get_Alpha());
}

void F_DrawSpriteTiledExt(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    if (g_RunnerState.runRoom == nullptr) return;
    CSprite* sprite = Resolve(ZVGetInt32(args, 0));
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_tiled_ext", true)) return;
    int32_t frame = IntegerFrame(self, ZVGetInt32(args, 1));
    sprite->DrawTiled(frame, ZVGetFloat(args, 2), ZVGetFloat(args, 3), ZVGetFloat(args, 4),
                      ZVGetFloat(args, 5), true, true, 0.0f, 0.0f, RoomWidth(), RoomHeight(), Colour(args, 6),
                      ZVGetFloat(args, 7));
}

void F_ShaderEnableCornerId(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The flag is global drawing state and outlasts this call, so a script has to pass false to
    // turn it off again.
    g_DrawColour.markVerts = ZVGetBool(args, 0);
}

void F_TextureGlobalScale(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t scale = ZVGetInt32(args, 0);
    // A power of two has one bit set, so clearing its lowest bit leaves zero: 8 & 7 is 0 and
    // passes, 6 & 5 is 4 and fails. The sign test must come first, because 0 would pass the bit
    // test and the lowest int32_t would overflow in the subtraction.
    if (scale <= 0 || (scale & (scale - 1)) != 0) {
        ZVError("texture global scale needs to be a positive power of 2 integer (i.e. 1, 2, 4, 8....)");
        return;
    }
    // Reached only by a valid scale; a refused one leaves the former scale in force.
    g_ImageKinds.textureScale = scale;
}

void F_TextureGetUVs(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int64_t value = ZVGetPtrOrInt(args, 0);
    // A number is taken as an entry only when it is the address of one the engine holds.
    const auto* entry = reinterpret_cast<const ZVTPageEntry*>(static_cast<intptr_t>(value));
    // The entry is read only after TPageEntry_IsKnown accepts the address, so an arbitrary number
    // from a script is never dereferenced. A page that is not null therefore also proves that
    // entry is valid for the code below.
    RTexture* page = value != -1 && TPageEntry_IsKnown(entry) ? GR_Texture_Get(entry->page) : nullptr;
    // The size tests also keep the divisions below from dividing by zero.
    if (page == nullptr || page->texture == nullptr || page->textureWidth == 0 || page->textureHeight == 0) {
        // The fallback describes a whole, untrimmed texture: corners 0, 0 and 1, 1, no offset, and
        // full size on both axes. Scripts thus get eight elements in either case.
        SetRealArray(result, {0, 0, 1, 1, 0, 0, 1, 1});
        return;
    }
    // Worked out in float and widened afterwards, so the coordinates carry float precision only.
    // On a page 256 wide, a sourceX of 64 with a targetWidth of 32 gives 0.25 and 0.375.
    float tw = 1.0f / static_cast<float>(page->textureWidth),
          th = 1.0f / static_cast<float>(page->textureHeight);
    // A zero size is replaced by 1 so that the ratios below stay finite.
    double untrimmedW = entry->untrimmedWidth != 0 ? entry->untrimmedWidth : 1;
    double untrimmedH = entry->untrimmedHeight != 0 ? entry->untrimmedHeight : 1;
    // In order: left, top, right and bottom as fractions of the page, the target offset in pixels,
    // then the share of the untrimmed size that was kept, so a sourceWidth of 48 out of 64 gives
    // 0.75. The right and bottom edges use the target size, the last two elements the source size.
    SetRealArray(result, {static_cast<double>(tw * static_cast<float>(entry->sourceX)),
                          static_cast<double>(th * static_cast<float>(entry->sourceY)),
                          static_cast<double>(tw * static_cast<float>(entry->sourceX + entry->targetWidth)),
                          static_cast<double>(th * static_cast<float>(entry->sourceY + entry->targetHeight)),
                          static_cast<double>(entry->targetX), static_cast<double>(entry->targetY),
                          entry->sourceWidth / untrimmedW, entry->sourceHeight / untrimmedH});
}

// Kept apart from the drawing builtins so that the two groups can be registered at different
// points in the order.
void RegisterSpriteTextureFunctions() {
    Function_Add("texture_global_scale", F_TextureGlobalScale, 1, false);
    Function_Add("texture_get_uvs", F_TextureGetUVs, 1, false);
}

// The number beside each handler is its argument count and must agree with the highest index the
// handler reads: draw_sprite_ext reads 0 to 8 and is registered with 9.
void RegisterSpriteDrawFunctions() {
    Function_Add("draw_self", F_DrawSelf, 0, false);
    Function_Add("draw_sprite", F_DrawSprite, 4, false);
    Function_Add("draw_sprite_ext", F_DrawSpriteExt, 9, false);
    Function_Add("draw_sprite_pos", F_DrawSpritePos, 11, false);
    Function_Add("draw_sprite_stretched", F_DrawSpriteStretched, 6, false);
    Function_Add("draw_sprite_stretched_ext", F_DrawSpriteStretchedExt, 8, false);
    Function_Add("draw_sprite_part", F_DrawSpritePart, 8, false);
    Function_Add("draw_sprite_part_ext", F_DrawSpritePartExt, 12, false);
    Function_Add("draw_sprite_general", F_DrawSpriteGeneral, 16, false);
    Function_Add("draw_sprite_tiled", F_DrawSpriteTiled, 4, false);
    Function_Add("draw_sprite_tiled_ext", F_DrawSpriteTiledExt, 8, false);
    Function_Add("shader_enable_corner_id", F_ShaderEnableCornerId, 1, false);
}
