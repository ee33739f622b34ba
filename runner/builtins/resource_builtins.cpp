// The resource builtins: the sprite family (queries, origin, boxes and masks, sprites added,
// replaced, made from surfaces, copied, merged, saved and deleted at run time, texture prefetch and
// flush, speeds, nine-slice settings), the texture and texture group builtins
// (texture_group_builtins.cpp) and the asset look-up by name. Families of areas built later
// (fonts, paths, scripts, timelines, objects, rooms, sequences, effects, tags) join this
// registrar in their places.
#include <algorithm>
#include <climits>
#include <cmath>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_array.h"
#include "runner/object/resource_index.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/png_encode.h"
#include "runner/render/surface_table.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "runner/render/vertex_batch.h"
#include "runner/sprite/bitmaps.h"
#include "runner/sprite/sprite_runtime.h"
#include "runner/sprite/sprite_table.h"

namespace {

// Gives the sprite and asset builtins one signature, the one Function_Add expects. Only result is
// marked as possibly unused, so the bodies cast the other parameters they ignore to void to keep
// the compiler quiet.
#define ZV_BUILTIN(name)                                                                          \
    void name([[maybe_unused]] RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, \
              RValue* args)

// Gives null without a message when the index names no sprite, so the caller decides what to
// answer. SpriteArgument further down does the same look-up but also writes to the debug console.
CSprite* SpriteArg(RValue* args, int index) {
    return Sprite_Data(ZVGetInt32(args, index));
}

// Reads through the pointer, so the null check has to come before it. Types other than bitmap all
// fail, which turns skeletal sprites away along with vector ones.
bool IsBitmap(const CSprite* sprite) {
    return sprite->m_type == SPRITE_TYPE_BITMAP;
}

// Shared body of the simple getters. The reader runs only when the sprite exists; otherwise the
// script gets the missing value. Readers return double so that both arms of the conditional have
// the same type.
template <class Read>
void NumberOr(RValue& result, RValue* args, double missing, Read&& read) {
    CSprite* sprite = SpriteArg(args, 0);
    SetNumber(result, sprite != nullptr ? read(sprite) : missing);
}

ZV_BUILTIN(F_SpriteExists) {
    (void)self, (void)other, (void)argc;
    SetNumber(result, Sprite_Exists(ZVGetInt32(args, 0)) ? 1 : 0);
}
ZV_BUILTIN(F_SpriteGetName) {
    (void)self, (void)other, (void)argc;
    ZVCreateString(&result, Sprite_Name(ZVGetInt32(args, 0)));
}
// This getter and those after it answer -1 for a missing sprite, so a sprite that exists but has
// no frames can still be told apart by its 0.
ZV_BUILTIN(F_SpriteGetNumber) {
    (void)self, (void)other, (void)argc;
    NumberOr(result, args, -1, [](CSprite* s) { return static_cast<double>(s->m_numFrames); });
}
ZV_BUILTIN(F_SpriteGetWidth) {
    (void)self, (void)other, (void)argc;
    NumberOr(result, args, -1, [](CSprite* s) { return static_cast<double>(s->m_width); });
}
ZV_BUILTIN(F_SpriteGetHeight) {
    (void)self, (void)other, (void)argc;
    NumberOr(result, args, -1, [](CSprite* s) { return static_cast<double>(s->m_height); });
}
// An origin can itself be -1, as sprite_set_offset takes any integer. A script that must tell that
// from a missing sprite has to ask sprite_exists.
ZV_BUILTIN(F_SpriteGetXOffset) {
    (void)self, (void)other, (void)argc;
    NumberOr(result, args, -1, [](CSprite* s) { return static_cast<double>(s->m_xOrigin); });
}
ZV_BUILTIN(F_SpriteGetYOffset) {
    (void)self, (void)other, (void)argc;
    NumberOr(result, args, -1, [](CSprite* s) { return static_cast<double>(s->m_yOrigin); });
}
ZV_BUILTIN(F_SpriteGetBBoxMode) {
    (void)self, (void)other, (void)argc;
    NumberOr(result, args, -1, [](CSprite* s) { return static_cast<double>(s->m_bboxMode); });
}
ZV_BUILTIN(F_SpriteGetBBoxLeft) {
    (void)self, (void)other, (void)argc;
    // Truncation goes towards zero, so an edge of 3.7 answers 3 and one of -3.7 answers -3, where
    // rounding down would give -4. The other three edges follow the same rule.
    NumberOr(result, args, -1, [](CSprite* s) { return std::trunc(static_cast<double>(s->m_bbox.left)); });
}
ZV_BUILTIN(F_SpriteGetBBoxRight) {
    (void)self, (void)other, (void)argc;
    NumberOr(result, args, -1, [](CSprite* s) { return std::trunc(static_cast<double>(s->m_bbox.right)); });
}
ZV_BUILTIN(F_SpriteGetBBoxTop) {
    (void)self, (void)other, (void)argc;
    NumberOr(result, args, -1, [](CSprite* s) { return std::trunc(static_cast<double>(s->m_bbox.top)); });
}
ZV_BUILTIN(F_SpriteGetBBoxBottom) {
    (void)self, (void)other, (void)argc;
    NumberOr(result, args, -1, [](CSprite* s) { return std::trunc(static_cast<double>(s->m_bbox.bottom)); });
}

ZV_BUILTIN(F_SpriteCollisionMask) {
    (void)self, (void)other, (void)argc;
    CSprite* sprite = SpriteArg(args, 0);
    // A missing sprite or one without frames has nothing to build a mask from, so the call ends
    // quietly. The type check comes after this one because it reads through the pointer.
    if (sprite == nullptr || sprite->m_numFrames <= 0) return;
    if (!IsBitmap(sprite)) {
        ZVError("sprite_collision_mask: not supported for vector sprites");
        return;
    }
    bool separate = ZVGetReal(args, 1) > 0.0;
    int32_t mode = ZVGetInt32(args, 2);
    tagZVRECT rect = {ZVGetFloat(args, 3), ZVGetFloat(args, 4), ZVGetFloat(args, 5), ZVGetFloat(args, 6)};
    int32_t kind = ZVGetInt32(args, 7);
    int32_t tolerance = ZVGetInt32(args, 8);
    // Only kind 1 turns precise testing off; other values turn it on. The field is set before
    // ComputeMask runs, so the sprite already holds the new setting while the mask is built.
    sprite->m_precise = kind != 1;
    // The tolerance is moved into the top byte, so 128 becomes 0x80000000. It is made unsigned
    // first because that value does not fit a signed 32-bit integer. Only the low eight bits
    // survive the shift, which makes 0 to 255 the useful range.
    sprite->ComputeMask(separate, mode, rect, kind, static_cast<uint32_t>(tolerance) << 24);
}

// Reads none of its arguments and answers 0, so one function can serve both the two-argument and
// the three-argument name.
ZV_BUILTIN(F_SpriteSetCacheSize) {
    (void)self, (void)other, (void)argc, (void)args;
    SetNumber(result, 0);
}
ZV_BUILTIN(F_SpriteGetTPE) {
    (void)self, (void)other, (void)argc, (void)args;
    SetNumber(result, 0);
}

ZV_BUILTIN(F_SpriteSetOffset) {
    (void)self, (void)other, (void)argc, (void)result;
    int32_t index = ZVGetInt32(args, 0);
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) return;
    sprite->m_xOrigin = ZVGetInt32(args, 1);
    sprite->m_yOrigin = ZVGetInt32(args, 2);
    // The box is recomputed only after both origin fields are set, so it is never worked out from
    // one new and one old value. Instances are marked last, once the sprite is in its final state.
    sprite->ComputeBoundingBox();
    MarkInstancesAsDirty(index);
}
// The index is kept beside the pointer because MarkInstancesAsDirty takes the index. A missing
// sprite returns early, so no instances are marked for it.
ZV_BUILTIN(F_SpriteSetBBoxMode) {
    (void)self, (void)other, (void)argc, (void)result;
    int32_t index = ZVGetInt32(args, 0);
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) return;
    sprite->SetBoundingBoxMode(ZVGetInt32(args, 1));
    MarkInstancesAsDirty(index);
}
ZV_BUILTIN(F_SpriteSetBBox) {
    (void)self, (void)other, (void)argc, (void)result;
    int32_t index = ZVGetInt32(args, 0);
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) return;
    // The four edges are passed in argument order as floats, so fractions are kept here even
    // though the getters truncate them.
    tagZVRECT rect = {ZVGetFloat(args, 1), ZVGetFloat(args, 2), ZVGetFloat(args, 3), ZVGetFloat(args, 4)};
    sprite->SetBoundingBox(&rect);
    MarkInstancesAsDirty(index);
}
ZV_BUILTIN(F_SpriteSetAlphaFromSprite) {
    (void)self, (void)other, (void)argc, (void)result;
    CSprite* target = SpriteArg(args, 0);
    CSprite* source = SpriteArg(args, 1);
    // A missing sprite on either side ends the call without a message, whereas a wrong type raises
    // an error. The target is checked before the source, so with two unsuitable sprites the error
    // speaks of the target.
    if (target == nullptr || source == nullptr) return;
    if (!IsBitmap(target)) {
        ZVError(
            "sprite_set_alpha_from_sprite: not supported with vector sprites - sprite to change is a vector "
            "sprite");
        return;
    }
    if (!IsBitmap(source)) {
        ZVError(
            "sprite_set_alpha_from_sprite: not supported with vector sprites - sprite to derive transparency "
            "from is a vector sprite");
        return;
    }
    target->SetAlphaFromSprite(source);
}
// The script gets back whatever Sprite_Add returns. The two switches are read as real numbers and
// count as set only above 0, so a negative value leaves them off.
ZV_BUILTIN(F_SpriteAdd) {
    (void)self, (void)other, (void)argc;
    const char* name = ZVGetString(args, 0);
    int32_t frames = ZVGetInt32(args, 1);
    bool removeBackground = ZVGetReal(args, 2) > 0.0, smooth = ZVGetReal(args, 3) > 0.0;
    int32_t xo = ZVGetInt32(args, 4), yo = ZVGetInt32(args, 5);
    SetNumber(result, Sprite_Add(name, frames, false, removeBackground, smooth, false, xo, yo, false));
}
// Three answers are possible: -1 when the index names no sprite, 0 when the replacement failed and
// 1 when it worked. The file name and the other settings are converted only after the sprite is
// known to exist.
ZV_BUILTIN(F_SpriteReplace) {
    (void)self, (void)other, (void)argc;
    int32_t index = ZVGetInt32(args, 0);
    if (!Sprite_Exists(index)) {
        SetNumber(result, -1);
        return;
    }
    const char* name = ZVGetString(args, 1);
    int32_t frames = ZVGetInt32(args, 2);
    bool removeBackground = ZVGetReal(args, 3) > 0.0, smooth = ZVGetReal(args, 4) > 0.0;
    int32_t xo = ZVGetInt32(args, 5), yo = ZVGetInt32(args, 6);
    SetNumber(result,
              Sprite_Replace(index, name, frames, true, removeBackground, smooth, true, xo, yo) ? 1 : 0);
}
// A rectangle of a surface as a platform bitmap (the caller deletes it); null when the surface
// cannot be read.
IBitmap* SurfaceBitmap(int32_t surface, int32_t x, int32_t y, int32_t w, int32_t h) {
    // The screenshot buffer belongs to this function. It is released through MemoryManager::Free
    // as soon as its pixels are copied, and nothing has been allocated yet when the null return
    // below is taken.
    uint8_t* pixels = GR_Surface_Screenshot_Part(surface, x, y, w, h);
    if (pixels == nullptr) return nullptr;
    int32_t length = 0;
    // The block holds a header of kBitmapHeaderSize bytes followed by the pixels, and its length
    // is written through the last parameter for SetDIB to use.
    uint8_t* block = NewPixelBlock(w, h, &length);
    // Pixels take four bytes each, so a part of 100 by 50 copies 20000 bytes to just behind the
    // header. The factors are widened before multiplying so that a large part does not overflow 32
    // bits.
    memcpy(block + kBitmapHeaderSize, pixels, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    MemoryManager::Free(pixels);
    auto* bitmap = new TBitmap();
    bitmap->SetDIB(block, length);
    return bitmap;
}
ZV_BUILTIN(F_SpriteCreateFromSurface) {
    (void)self, (void)other, (void)argc;
    // The empty sprite is added and its index answered before the surface is read. If the surface
    // cannot be read, the script therefore still holds a valid index, to a sprite without an
    // image.
    int32_t index = Sprite_AddEmpty();
    SetNumber(result, index);
    IBitmap* bitmap = SurfaceBitmap(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2),
                                    ZVGetInt32(args, 3), ZVGetInt32(args, 4));
    // The sprite is looked up only after the bitmap has been made, and one branch handles either
    // failure. Deleting a null bitmap does nothing, so the branch needs no test of its own.
    CSprite* sprite = Sprite_Data(index);
    if (bitmap == nullptr || sprite == nullptr) {
        delete bitmap;
        return;
    }
    bool removeBackground = ZVGetReal(args, 5) > 0.0, smooth = ZVGetReal(args, 6) > 0.0;
    // The last flag is the opposite of removeBackground, so exactly one of the two is on. The
    // bitmap still belongs to this function after the call and is deleted below.
    sprite->CreateFromBitmap(bitmap, true, removeBackground, smooth, false, ZVGetInt32(args, 7),
                             ZVGetInt32(args, 8), !removeBackground);
    delete bitmap;
}
ZV_BUILTIN(F_SpriteAddFromSurface) {
    (void)self, (void)other, (void)argc, (void)result;
    CSprite* sprite = SpriteArg(args, 0);
    if (sprite == nullptr) return;
    if (!IsBitmap(sprite)) {
        ZVError("sprite_add_from_surface: not supported with vector sprites");
        return;
    }
    // A sprite of the game data keeps no frame images to add to (an empty sprite may take one).
    if (!sprite->HasBitmaps() && sprite->m_numFrames > 0) {
        ZVError("sprite_add_from_surface() requires the destination sprite to have been duplicated");
        return;
    }
    // Argument 0 is the destination sprite, so the surface and its rectangle start at index 1, one
    // place later than in F_SpriteCreateFromSurface.
    IBitmap* bitmap = SurfaceBitmap(ZVGetInt32(args, 1), ZVGetInt32(args, 2), ZVGetInt32(args, 3),
                                    ZVGetInt32(args, 4), ZVGetInt32(args, 5));
    // An unreadable surface leaves the sprite as it was: nothing has been added yet and there is
    // no bitmap to delete.
    if (bitmap == nullptr) return;
    bool removeBackground = ZVGetReal(args, 6) > 0.0, smooth = ZVGetReal(args, 7) > 0.0;
    sprite->AddFromBitmap(bitmap, removeBackground, smooth, !removeBackground);
    delete bitmap;
}
// Answers the new sprite's index, or -1 when the source does not exist. For the unsupported types
// the error is raised and result is not written.
ZV_BUILTIN(F_SpriteDuplicate) {
    (void)self, (void)other, (void)argc;
    CSprite* sprite = SpriteArg(args, 0);
    if (sprite == nullptr) {
        SetNumber(result, -1);
        return;
    }
    if (sprite->m_type == SPRITE_TYPE_SKELETAL) {
        ZVError("sprite_duplicate: not supported for skeleton based sprites");
        return;
    }
    if (sprite->m_type == SPRITE_TYPE_VECTOR) {
        ZVError("sprite_duplicate: not supported for vector sprites");
        return;
    }
    SetNumber(result, Sprite_Duplicate(ZVGetInt32(args, 0)));
}

// The checks of assign and merge, in their order.
bool CheckPair(const char* verb, CSprite* destination, CSprite* source) {
    // This test must stay first, because the array of conditions below reads the type of both
    // sprites. It also lets callers pass look-up results straight in without checking them.
    if (destination == nullptr || source == nullptr) {
        ZVError("Cannot %s to or from non-existing sprite", verb);
        return false;
    }
    // The texts and the conditions in failing are matched by position, so a check added or moved
    // in one array needs the same change in the other.
    const char* checks[4][2] = {{"vector", "destination sprite is a vector sprite"},
                                {"vector", "source sprite is a vector sprite"},
                                {"skeleton", "destination sprite is a skeleton sprite"},
                                {"skeleton", "source sprite is a skeleton sprite"}};
    const bool failing[4] = {destination->m_type == SPRITE_TYPE_VECTOR, source->m_type == SPRITE_TYPE_VECTOR,
                             destination->m_type == SPRITE_TYPE_SKELETAL,
                             source->m_type == SPRITE_TYPE_SKELETAL};
    // Only the first failing check is reported. With a vector destination and a skeleton source,
    // the message names the vector destination and the loop never reaches the skeleton rows.
    for (int i = 0; i < 4; ++i) {
        if (!failing[i]) continue;
        // The first letter of the kind selects the message: v for vector, otherwise the skeleton
        // wording. A new kind beginning with v would be reported as a vector sprite.
        if (checks[i][0][0] == 'v') {
            ZVError("sprite_%s: not supported for vector sprites - %s", verb, checks[i][1]);
        } else {
            ZVError("sprite_%s: not supported for skeleton based sprites - %s", verb, checks[i][1]);
        }
        return false;
    }
    return true;
}

ZV_BUILTIN(F_SpriteAssign) {
    (void)self, (void)other, (void)argc, (void)result;
    // Sprite_Assign takes indices while CheckPair takes sprites, so the indices are kept and
    // looked up just for the check. F_SpriteMerge below needs only the pointers.
    int32_t destination = ZVGetInt32(args, 0), source = ZVGetInt32(args, 1);
    if (!CheckPair("assign", Sprite_Data(destination), Sprite_Data(source))) return;
    if (!Sprite_Assign(destination, source)) ZVError("Error assigning a sprite.");
}
ZV_BUILTIN(F_SpriteMerge) {
    (void)self, (void)other, (void)argc, (void)result;
    CSprite* destination = SpriteArg(args, 0);
    CSprite* source = SpriteArg(args, 1);
    if (!CheckPair("merge", destination, source)) return;
    destination->AddFromSprite(source);
}
// Answers -1 for a sprite that does not exist, 1 when it was deleted and 0 when the deletion
// failed.
ZV_BUILTIN(F_SpriteDelete) {
    (void)self, (void)other, (void)argc;
    int32_t index = ZVGetInt32(args, 0);
    if (!Sprite_Exists(index)) {
        SetNumber(result, -1);
        return;
    }
    SetNumber(result, Sprite_Delete(index) ? 1 : 0);
}

// One frame written as a PNG file.
ZV_BUILTIN(F_SpriteSave) {
    (void)self, (void)other, (void)argc;
    CSprite* sprite = SpriteArg(args, 0);
    if (sprite == nullptr) return;
    if (!IsBitmap(sprite)) {
        ZVError("sprite_save: not supported for vector sprites");
        return;
    }
    int32_t frame = ZVGetInt32(args, 1);
    const char* file = ZVGetString(args, 2);
    // The bitmap returned here is owned by this function and deleted at the end, including when
    // locking fails. A null bitmap is only noted on the debug console and raises no error.
    IBitmap* bitmap = sprite->GetBitmap32(frame);
    if (bitmap == nullptr) {
        dbg_csol->Output("sprite_save() failed - no bitmap data available\n");
        return;
    }
    // Nothing is written when the lock gives no pixels. The file takes its size from the sprite,
    // so this relies on the bitmap having the sprite's width and height.
    if (void* pixels = bitmap->LockBits(0, nullptr, nullptr); pixels != nullptr) {
        WritePNG32(file, pixels, sprite->m_width, sprite->m_height);
        bitmap->UnlockBits(pixels);
    }
    delete bitmap;
}

// Every frame side by side in one PNG file, over opaque black.
ZV_BUILTIN(F_SpriteSaveStrip) {
    (void)self, (void)other, (void)argc;
    CSprite* sprite = SpriteArg(args, 0);
    const char* file = ZVGetString(args, 1);
    // A missing sprite and a null or empty file name both return without a message. This comes
    // before the type check, so the vector error is seen only with a usable name.
    if (sprite == nullptr || file == nullptr || file[0] == '\0') return;
    if (!IsBitmap(sprite)) {
        ZVError("sprite_save_strip: not supported for vector sprites");
        return;
    }
    int32_t frames = sprite->m_numFrames;
    if (frames < 1) return;
    // The product is taken in 64 bits because it can pass the 32-bit range: 40000 frames of width
    // 60000 make 2400000000, above INT32_MAX of 2147483647. Such a strip is not written, and the
    // cast on the next lines cannot lose bits.
    int64_t stripWidth = static_cast<int64_t>(frames) * sprite->m_width;
    if (stripWidth > INT32_MAX) return;
    CBitmap32 strip(static_cast<int32_t>(stripWidth), sprite->m_height, 0);
    for (int32_t i = 0; i < frames; ++i) {
        // The frame count and the number of stored images are separate fields, so the index is
        // tested against m_numBitmaps before the array is read. One missing or invalid image ends
        // the whole call before a file is written.
        const CBitmap32* frame =
            sprite->HasBitmaps() && i < sprite->m_numBitmaps ? sprite->m_bitmaps[i] : nullptr;
        if (frame == nullptr || !frame->IsValid()) {
            dbg_csol->Output("sprite_save_strip() failed - Missing bitmap data\n");
            return;
        }
        // Frames keep the sprite's size; a frame that does not is copied only where it overlaps.
        int32_t columns = std::min(frame->GetWidth(), sprite->m_width);
        // The strip is as high as the sprite, so this limit, like the one on columns, keeps a
        // larger frame from running past its own cell.
        int32_t rows = std::min(frame->GetHeight(), strip.GetHeight());
        for (int32_t row = 0; row < rows; ++row) {
            // Source rows step by the frame's own width and target rows by the strip's, with i
            // cells of the sprite's width added. For three frames of width 32 the strip is 96
            // wide, so row 1 of frame 2 starts at 96 + 64 = 160.
            std::copy_n(frame->GetData() + static_cast<int64_t>(row) * frame->GetWidth(), columns,
                        strip.GetData() + static_cast<int64_t>(row) * strip.GetWidth() +
                            static_cast<int64_t>(i) * sprite->m_width);
        }
    }
    // The strip itself is freed when it goes out of scope, but this platform copy is a separate
    // object that has to be deleted by hand.
    IBitmap* bitmap = strip.CreateBitmap32();
    if (bitmap == nullptr) return;
    if (void* pixels = bitmap->LockBits(0, nullptr, nullptr); pixels != nullptr) {
        WritePNG32(file, pixels, strip.GetWidth(), strip.GetHeight());
        bitmap->UnlockBits(pixels);
    }
    delete bitmap;
}

// Prefetch and flush: every page of a bitmap sprite's frames.
template <bool Prefetch>
int32_t TouchPages(const char* verb, const char* prefix, int32_t index, bool& stop) {
    CSprite* sprite = Sprite_Data(index);
    // A missing sprite gives 0 and leaves stop alone, so a list carries on with its next entry.
    // The vector and skeletal branches below set stop and give -1, which ends the list.
    if (sprite == nullptr) {
        dbg_csol->Output("%s: Sprite id %d not found\n", prefix, index);
        return 0;
    }
    if (sprite->m_type == SPRITE_TYPE_VECTOR) {
        dbg_csol->Output("%s: not supported for vector sprites (sprite id %d)\n", prefix, index);
        stop = true;
        return -1;
    }
    if (sprite->m_type == SPRITE_TYPE_SKELETAL) {
        dbg_csol->Output("%s: spine sprite does not have skeleton (sprite id %d)\n", prefix, index);
        stop = true;
        return -1;
    }
    (void)verb;
    for (int32_t frame = 0; frame < sprite->m_numFrames; ++frame) {
        // The value means two things. When the sprite has m_frames it is the address of a
        // texture-page entry, or -1 for none, and the page number is read from that entry. Without
        // m_frames it is the page number itself.
        intptr_t texture = sprite->GetTexture(frame);
        int32_t page = -1;
        if (sprite->m_frames != nullptr) {
            if (texture != -1) page = reinterpret_cast<const ZVTPageEntry*>(texture)->page;
        } else {
            page = static_cast<int32_t>(texture);
        }
        // Prefetching uses the ordinary look-up, while flushing uses the one that does not load,
        // so that a page is not brought in merely to be dropped.
        RTexture* record = Prefetch ? GR_Texture_Get(page) : GR_Texture_Get_NoLoad(page);
        // Pages without a record or a texture are skipped and do not count as a failure. Frames
        // that share a page cause it to be handled once per frame.
        if (record == nullptr || record->texture == nullptr) continue;
        if (Prefetch) {
            Graphics::PrefetchTexture(record->texture);
        } else {
            Graphics::FlushTexture(record->texture);
        }
    }
    return 0;
}

template <bool Prefetch>
void PrefetchOrFlush(RValue& result, RValue* args) {
    const char* prefix = Prefetch ? "sprite_prefetch" : "sprite_flush";
    int32_t index = ZVGetInt32(args, 0);
    // Drawing still waiting in the batch may use the textures about to be flushed, so it is sent
    // out first. For a sprite that does not exist no texture will be touched, and the batch is
    // left alone.
    if (!Prefetch && Sprite_Exists(index)) Graphics::Flush();
    bool stop = false;
    SetNumber(result, TouchPages<Prefetch>(prefix, prefix, index, stop));
}

template <bool Prefetch>
void PrefetchOrFlushMulti(RValue& result, RValue* args) {
    const char* prefix = Prefetch ? "sprite_prefetch_multi" : "sprite_flush_multi";
    // The answer starts as -1 and becomes 0 only after the whole array has been handled, so the
    // early returns below need not set it.
    SetNumber(result, -1);
    if (args[0].Kind() != VALUE_ARRAY) {
        dbg_csol->Output("%s: parameter should be array of sprite indices\n", prefix);
        return;
    }
    RefDynamicArrayOfRValue* array = args[0].pRefArray;
    // An empty array may have no storage, and that is accepted: the loop does not run and the
    // answer is 0. Null storage is refused only when the length says there are elements to read.
    if (array == nullptr || (array->length > 0 && array->m_Array == nullptr)) {
        dbg_csol->Output("%s: array parameter invalid\n", prefix);
        return;
    }
    // One batch flush serves the whole array and comes before the first texture is dropped. Unlike
    // the single form, it does not look at whether the sprites exist.
    if (!Prefetch) Graphics::Flush();
    for (int32_t i = 0; i < array->length; ++i) {
        bool stop = false;
        TouchPages<Prefetch>(prefix, prefix, INT32_RValue(&array->m_Array[i]), stop);
        // Sprites handled before the stop stay handled. For the array 5, 9, 7 with 9 missing, 5
        // and 7 are both processed and the answer is 0; if 9 is a vector sprite, 7 is not reached
        // and the answer stays -1.
        if (stop) return;
    }
    SetNumber(result, 0);
}

ZV_BUILTIN(F_SpritePrefetch) {
    (void)self, (void)other, (void)argc;
    PrefetchOrFlush<true>(result, args);
}
ZV_BUILTIN(F_SpritePrefetchMulti) {
    (void)self, (void)other, (void)argc;
    PrefetchOrFlushMulti<true>(result, args);
}
ZV_BUILTIN(F_SpriteFlush) {
    (void)self, (void)other, (void)argc;
    PrefetchOrFlush<false>(result, args);
}
ZV_BUILTIN(F_SpriteFlushMulti) {
    (void)self, (void)other, (void)argc;
    PrefetchOrFlushMulti<false>(result, args);
}

// The sprite the first argument names, or null after the debug console's line saying so.
CSprite* SpriteArgument(RValue* args) {
    int32_t index = ZVGetInt32(args, 0);
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) dbg_csol->Output("Sprite id %d not found\n", index);
    return sprite;
}

ZV_BUILTIN(F_SpriteSetSpeed) {
    (void)self, (void)other, (void)argc, (void)result;
    CSprite* sprite = SpriteArgument(args);
    if (sprite == nullptr) return;
    // Speed and speed type are stored together exactly as converted, with no range check, and the
    // two getters below read back the same fields.
    sprite->m_playbackSpeed = ZVGetFloat(args, 1);
    sprite->m_playbackSpeedType = ZVGetInt32(args, 2);
}
ZV_BUILTIN(F_SpriteGetSpeedType) {
    (void)self, (void)other, (void)argc;
    CSprite* sprite = SpriteArgument(args);
    // A missing sprite answers -1 and also leaves a line on the debug console, because the look-up
    // goes through SpriteArgument.
    SetNumber(result, sprite != nullptr ? sprite->m_playbackSpeedType : -1);
}
ZV_BUILTIN(F_SpriteGetSpeed) {
    (void)self, (void)other, (void)argc;
    CSprite* sprite = SpriteArgument(args);
    SetNumber(result, sprite != nullptr ? sprite->m_playbackSpeed : -1);
}

// Lists the kinds that may be compared with -1 when nine-slice settings are given. A string
// holding -1 is not among them, so it ends in the invalid argument message.
bool IsNumberKind(uint32_t kind) {
    return kind == VALUE_NUMBER || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL;
}

ZV_BUILTIN(F_SpriteGetNineSlice) {
    (void)self, (void)other;
    // Set before the checks, so a wrong argument count and a missing sprite both answer -1. A
    // found sprite overwrites it with the settings struct.
    SetNumber(result, -1);
    if (argc != 1) {
        ZVError("Invalid number of arguments to sprite_get_nineslice() - should be 1 argument");
        return;
    }
    CSprite* sprite = SpriteArgument(args);
    if (sprite == nullptr) return;
    // A sprite without settings gets a default object on first request. It is attached to the
    // sprite before being answered, so later calls find it there and do not make another.
    if (sprite->m_nineSlice == nullptr) sprite->Set_NineSliceData(new CNineSliceData());
    SetStruct(result, sprite->m_nineSlice);
}

ZV_BUILTIN(F_SpriteSetNineSlice) {
    (void)self, (void)other;
    // The accepted branches return without writing another answer, so a script gets -1 whether or
    // not the settings were taken.
    SetNumber(result, -1);
    if (argc != 2) {
        ZVError("Invalid number of arguments passed to sprite_set_nineslice() - should be 2 arguments");
        return;
    }
    CSprite* sprite = SpriteArgument(args);
    if (sprite == nullptr) return;
    const RValue& settings = args[1];
    if (settings.Kind() == VALUE_STRUCT) {
        // The kind must be tested before the cast, since a static_cast does no check of its own.
        // Any other struct, or one with a null object, falls through to the message at the end.
        if (settings.pObj != nullptr && settings.pObj->m_kind == OBJECT_KIND_NINESLICE) {
            sprite->Set_NineSliceData(static_cast<CNineSliceData*>(settings.pObj));
            return;
        }
    } else if (IsNumberKind(settings.Kind()) && REAL_RValue_Ex(&settings) == -1.0) {
        // The number -1 is how a script removes the settings: the sprite is given null, and a
        // later sprite_get_nineslice would create a fresh default object.
        sprite->Set_NineSliceData(nullptr);
        return;
    }
    dbg_csol->Output(
        "Invalid second argument passed to sprite_set_nineslice() - should be a nineslice object\n");
}

// The new settings belong to no sprite yet. They take effect once a script passes them to
// sprite_set_nineslice.
ZV_BUILTIN(F_SpriteNineSliceCreate) {
    (void)self, (void)other, (void)argc, (void)args;
    SetStruct(result, new CNineSliceData());
}

ZV_BUILTIN(F_ResourceGetIndex) {
    (void)self, (void)other, (void)argc;
    // The look-up requires a place to write the kind, but only the index matters here.
    // F_ResourceGetType makes the same call and uses the other half of its result.
    int kind = -1;
    SetNumber(result, ResourceGetTypeIndex(ZVGetString(args, 0), &kind));
}
ZV_BUILTIN(F_ResourceGetType) {
    (void)self, (void)other, (void)argc;
    int kind = -1;
    // The condition is evaluated before either arm, so kind is already filled in when it is read.
    // A negative index means the name was not found, and -1 is answered whatever kind holds.
    SetNumber(result, ResourceGetTypeIndex(ZVGetString(args, 0), &kind) >= 0 ? kind : -1);
}

#undef ZV_BUILTIN

}  // namespace

void InitResourceFunctions() {
    Function_Add("sprite_exists", F_SpriteExists, 1, false);
    Function_Add("sprite_get_name", F_SpriteGetName, 1, false);
    Function_Add("sprite_get_number", F_SpriteGetNumber, 1, false);
    Function_Add("sprite_get_width", F_SpriteGetWidth, 1, false);
    Function_Add("sprite_get_height", F_SpriteGetHeight, 1, false);
    Function_Add("sprite_get_xoffset", F_SpriteGetXOffset, 1, false);
    Function_Add("sprite_get_yoffset", F_SpriteGetYOffset, 1, false);
    Function_Add("sprite_get_bbox_mode", F_SpriteGetBBoxMode, 1, false);
    Function_Add("sprite_get_bbox_left", F_SpriteGetBBoxLeft, 1, false);
    Function_Add("sprite_get_bbox_right", F_SpriteGetBBoxRight, 1, false);
    Function_Add("sprite_get_bbox_top", F_SpriteGetBBoxTop, 1, false);
    Function_Add("sprite_get_bbox_bottom", F_SpriteGetBBoxBottom, 1, false);
    Function_Add("sprite_collision_mask", F_SpriteCollisionMask, 9, false);
    // The two cache names differ only in their count, 2 and 3. They can share a function because
    // it reads no arguments.
    Function_Add("sprite_set_cache_size", F_SpriteSetCacheSize, 2, false);
    Function_Add("sprite_set_cache_size_ext", F_SpriteSetCacheSize, 3, false);
    Function_Add("sprite_get_tpe", F_SpriteGetTPE, 2, false);
    Function_Add("sprite_set_offset", F_SpriteSetOffset, 3, false);
    Function_Add("sprite_set_bbox_mode", F_SpriteSetBBoxMode, 2, false);
    Function_Add("sprite_set_bbox", F_SpriteSetBBox, 5, false);
    Function_Add("sprite_set_alpha_from_sprite", F_SpriteSetAlphaFromSprite, 2, false);
    Function_Add("sprite_add", F_SpriteAdd, 6, false);
    Function_Add("sprite_replace", F_SpriteReplace, 7, false);
    Function_Add("sprite_create_from_surface", F_SpriteCreateFromSurface, 9, false);
    Function_Add("sprite_add_from_surface", F_SpriteAddFromSurface, 8, false);
    Function_Add("sprite_duplicate", F_SpriteDuplicate, 1, false);
    Function_Add("sprite_assign", F_SpriteAssign, 2, false);
    Function_Add("sprite_merge", F_SpriteMerge, 2, false);
    Function_Add("sprite_delete", F_SpriteDelete, 1, false);
    Function_Add("sprite_save", F_SpriteSave, 3, false);
    Function_Add("sprite_save_strip", F_SpriteSaveStrip, 2, false);
    Function_Add("sprite_prefetch", F_SpritePrefetch, 1, false);
    Function_Add("sprite_prefetch_multi", F_SpritePrefetchMulti, 1, false);
    Function_Add("sprite_flush", F_SpriteFlush, 1, false);
    Function_Add("sprite_flush_multi", F_SpriteFlushMulti, 1, false);
    // The flag is tested once, while the builtins are being registered, so it must have its final
    // value before this function runs. When it is off, the three speed names are not registered
    // here at all.
    if (g_RunnerState.newRuntime) {
        Function_Add("sprite_set_speed", F_SpriteSetSpeed, 3, false);
        Function_Add("sprite_get_speed_type", F_SpriteGetSpeedType, 1, false);
        Function_Add("sprite_get_speed", F_SpriteGetSpeed, 1, false);
    }
    Function_Add("sprite_get_nineslice", F_SpriteGetNineSlice, 1, false);
    Function_Add("sprite_set_nineslice", F_SpriteSetNineSlice, 2, false);
    Function_Add("sprite_nineslice_create", F_SpriteNineSliceCreate, 0, false);
    // The texture group, sequence and effect registrars depend on the new runtime flag, while the
    // asset family and tag registrars run either way. The calls are split up in this manner so
    // that the names keep their order of registration.
    if (g_RunnerState.newRuntime) RegisterTextureGroupFunctions();
    RegisterAssetFamilyFunctions();
    Function_Add("asset_get_index", F_ResourceGetIndex, 1, false);
    Function_Add("asset_get_type", F_ResourceGetType, 1, false);
    if (g_RunnerState.newRuntime) {
        RegisterSequenceResourceFunctions();
        RegisterEffectResourceFunctions();
    }
    RegisterTagResourceFunctions();
}
