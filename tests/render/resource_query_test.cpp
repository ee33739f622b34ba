// The resource texture and information queries: a sprite frame's texture and texture
// coordinates (the calling instance's frame, wrapping, frames without entries, the kinds that
// have none), a tileset's, font textures, coordinates, information and cached glyph places, sprite
// information with its frames and sequence, and the page size, preload and priority queries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runner/builtins/graphic_builtins.h"
#include "runner/builtins/resource_query_builtins.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/js_object.h"
#include "runner/core/script_array.h"
#include "runner/core/variable_registry.h"
#include "runner/gamedata/skeleton_text_key.h"
#include "runner/object/instance.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/texture_pages.h"
#include "runner/render/vertex_batch.h"
#include "runner/sequence/sequence.h"
#include "runner/sprite/backgrounds.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_table.h"
#include "tests/draw/font_support.h"
#include "tests/support/fake_skeleton_runtime.h"
#include "tests/support/render_fixture.h"
#include "tests/support/script_runtime.h"
#include "tests/support/sequence_objects.h"
#include "tests/support/test_values.h"

namespace {

using test_values::Num;

// Fixture for calling the query builtins by name, as a script would. SetUp makes one 64 x 32 page
// and registers the builtins, MakeSprite places sprites on that page, Call or CallInto runs a
// builtin, and NumbersOf, Member and NumberAt take the result apart. The helpers answer a wrong
// kind with a marker value instead of stopping, so a mismatch shows up as a failed comparison in
// the test that asked.
class ResourceQueryTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Both sides are powers of two, so every whole texel position divides to an exact float.
        // That is what lets the tests compare coordinate lists with plain equality rather than a
        // tolerance; a page 60 wide would break it.
        m_page = MakePage(std::vector<uint32_t>(64 * 32, 0xFFFFFFFF), 64, 32);
        Sprite_Init();
        Code_Variable_Init(0, 0, 0);  // the loaded runtime: script errors are raised
        int32_t index = -1;
        // SetUp runs again for each test, so each group is registered only when one of its names
        // can't be found yet. The lookup stands for its whole group: a builtin added to a group
        // needs no check of its own here.
        if (!Code_Function_Find("sprite_get_uvs", &index)) InitGraphicFunctions();
        if (!Code_Function_Find("tileset_get_uvs", &index)) RegisterTilesetTextureFunctions();
    }
    void TearDown() override {
        // The entries are freed with the fixture, after TearDown, so they have to leave the page
        // entry registry now or it would keep pointers to freed memory. The loop also takes in the
        // tileset test's entry, which that test adds to m_entries without registering it.
        for (const auto& entry : m_entries) TPageEntry_Unregister(entry.get());
        Background_FreeAll();
        Sprite_Init();
        Code_Variable_Free();
        Graphics::ResetVBuffers();
        RenderTest::TearDown();
    }

    // A bitmap sprite of `frames` frames on the 64 x 32 page: frame i is the trimmed 12 x 10
    // rectangle at (16 i, 4) of a 16 x 16 image, placed at (2, 3).
    CSprite* MakeSprite(int32_t frames, const char* name = "spr_query") {
        auto* sprite = new CSprite();
        sprite->m_numFrames = frames;
        sprite->m_width = sprite->m_height = 16;
        // The array holds borrowed pointers; the entries themselves belong to m_entries. With
        // `frames` at 0 the request is for zero bytes and the loop below doesn't run, which gives
        // a sprite without any frame.
        sprite->m_frames = static_cast<ZVTPageEntry**>(MemoryManager::Alloc(
            sizeof(ZVTPageEntry*) * static_cast<size_t>(frames), __FILE__, __LINE__, true));
        for (int32_t i = 0; i < frames; ++i) {
            // The values run x, y, w, h, the placing offset, the cropped size, the original size
            // and the page. Four frames fit: frame 3 covers x 48 to 60, while a frame 4 would
            // start at 64, the page's right edge.
            m_entries.push_back(
                std::make_unique<ZVTPageEntry>(ZVTPageEntry{static_cast<int16_t>(16 * i), 4, 12, 10, 2, 3, 12,
                                                            10, 16, 16, static_cast<int16_t>(m_page)}));
            // The raw pointer stays valid when m_entries grows, because the vector moves the
            // unique_ptrs and not the entries they own. Holding the entries by value would leave
            // earlier frames dangling.
            sprite->m_frames[i] = m_entries.back().get();
            TPageEntry_Register(sprite->m_frames[i]);  // as the game data's entries are
        }
        sprite->m_index = Sprite_Add(sprite, name);
        return sprite;
    }

    // Calls the builtin with its result in `result`, which keeps what the call stored when the
    // call raises.
    static void CallInto(RValue& result, const char* name, std::vector<RValue> args,
                         ZVObjectBase* self = nullptr) {
        int32_t index = -1;
        EXPECT_TRUE(Code_Function_Find(name, &index)) << name;
        // EXPECT_TRUE reports an unknown name but lets the function go on, so this check keeps -1
        // from being used as an index into the function table.
        if (index >= 0)
            g_BuiltinRegistry.the_functions[index].f_routine(result, self, nullptr,
                                                             static_cast<int>(args.size()), args.data());
    }
    // The result starts as undefined, so a builtin that stores nothing yields undefined. A test
    // that needs to see what a raising call had stored has to use CallInto with a result of its
    // own, since this one is local.
    ZVRValue Call(const char* name, std::vector<RValue> args, ZVObjectBase* self = nullptr) {
        RValue result{};
        result.kind = VALUE_UNDEFINED;
        CallInto(result, name, std::move(args), self);
        // The owning value is made before the raw result is released, so an array or struct
        // created by the call still has a holder when FREE_RValue gives up the first reference.
        ZVRValue kept(result);
        FREE_RValue(&result);
        return kept;
    }
    // The value returned by Call is a temporary that lives until the end of this expression, long
    // enough for NumbersOf to copy the numbers out of its array.
    std::vector<double> Numbers(const char* name, std::vector<RValue> args, ZVObjectBase* self = nullptr) {
        return NumbersOf(Call(name, std::move(args), self));
    }
    static std::vector<double> NumbersOf(const RValue& value) {
        // The single -999 marks a result that is no array. It differs from each expected list in
        // length as well as value, so the comparison fails and prints it, and no null array is
        // read.
        if (value.Kind() != VALUE_ARRAY || value.pRefArray == nullptr) return {-999};
        std::vector<double> numbers;
        for (int32_t i = 0; i < Array_GetLength(value.pRefArray); ++i)
            numbers.push_back(Array_GetEntry(value.pRefArray, i)->val);
        return numbers;
    }
    // A member of a struct value (borrowed), or an unset value.
    static RValue Member(const RValue& value, const char* name) {
        RValue out{};
        // Unset, not undefined, is the starting value because a struct can hold a member that is
        // present and undefined, as \"nineslice\" is. The result takes no reference: it is good
        // only while the struct it came from is kept alive by the caller.
        out.kind = VALUE_UNSET;
        if (value.Kind() == VALUE_STRUCT && value.pObj != nullptr) JS_GetOwnProperty(value.pObj, &out, name);
        return out;
    }
    // Booleans are read through the same number field, so flags can be compared with 0 and 1; a
    // test that cares about the kind checks it separately. The marker is -999 because -1 is a real
    // answer for several members, such as frame_speed and spriteIndex.
    static double NumberAt(const RValue& value, const char* name) {
        RValue member = Member(value, name);
        return member.Kind() == VALUE_NUMBER || member.Kind() == VALUE_BOOL ? member.val : -999;
    }

    // The expected coordinates of frame i of MakeSprite's sprites.
    static std::vector<double> FrameUVs(int32_t i) {
        // Left, top, right and bottom as shares of the page, then the trim offset in pixels, then
        // the share of the original image that was kept. Frame 2 gives 32/64 = 0.5, 4/32 = 0.125,
        // 44/64 = 0.6875, 14/32 = 0.4375, 2, 3, 0.75 and 0.625.
        return {static_cast<float>(16 * i) / 64.0f,
                4.0f / 32.0f,
                static_cast<float>(16 * i + 12) / 64.0f,
                14.0f / 32.0f,
                2,
                3,
                12.0 / 16.0,
                10.0 / 16.0};
    }

    // The id of the page made in SetUp. Entries store it as int16_t, hence the casts where they
    // are built.
    int32_t m_page = -1;
    // Owns the page entries that sprites and tilesets point at, and keeps them alive through
    // TearDown, where they are unregistered.
    std::vector<std::unique_ptr<ZVTPageEntry>> m_entries;
};

TEST_F(ResourceQueryTest, ASpriteFramesTextureAndCoordinates) {
    CSprite* sprite = MakeSprite(4);
    auto* instance = new CInstance(0, 0, 100401, -1, false);
    // With four frames, 5.7 goes once round and leaves 1.7, which shows frame 1. The value tests
    // the wrapping and the dropped fraction together.
    instance->i_imageindex = 5.7f;
    // The answer when there is nothing to measure: corners (0, 0) and (1, 1), no trim offset and
    // the full share of the image. It has eight elements like a real frame's answer, so a script
    // can index either one the same way.
    const std::vector<double> whole = {0, 0, 1, 1, 0, 0, 1, 1};
    struct Case {
        const char* what;
        double frame;
        ZVObjectBase* self;
        int32_t shown;
    };
    const Case cases[] = {
        {"frame 2", 2, nullptr, 2},
        {"frame 6 wraps to 2", 6, nullptr, 2},
        {"frame -1: the instance's frame 5.7, wrapped", -1, instance, 1},
        {"frame -1 without an instance: frame 0", -1, nullptr, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Numbers("sprite_get_uvs", {Num(sprite->m_index), Num(c.frame)}, c.self), FrameUVs(c.shown))
            << c.what;
        ZVRValue texture = Call("sprite_get_texture", {Num(sprite->m_index), Num(c.frame)}, c.self);
        ASSERT_EQ(texture.Kind(), VALUE_PTR) << c.what;
        // The texture value is the address of the frame's own entry, not a page id, so it still
        // identifies the part of the page that the frame covers.
        EXPECT_EQ(texture.ptr, sprite->m_frames[c.shown]) << c.what;
    }

    // A texture value of an entry reaches texture_get_uvs as the same place.
    ZVRValue texture = Call("sprite_get_texture", {Num(sprite->m_index), Num(3)});
    EXPECT_EQ(Numbers("texture_get_uvs", {texture}), FrameUVs(3));

    // No entry, or no page to measure it against: the whole page.
    sprite->m_frames[1] = nullptr;
    EXPECT_EQ(Numbers("sprite_get_uvs", {Num(sprite->m_index), Num(1)}), whole);
    // An id past the last page: the entry exists, but there is no page size to divide by. Frames 1
    // and 2 are changed only now because the cases above still needed them whole.
    sprite->m_frames[2]->page = static_cast<int16_t>(GR_Texture_Count() + 3);
    EXPECT_EQ(Numbers("sprite_get_uvs", {Num(sprite->m_index), Num(2)}), whole);
    // With zero frames there is no count to wrap the frame number by, so this case has to be
    // answered before any wrapping takes place.
    CSprite* frameless = MakeSprite(0, "spr_frameless");
    EXPECT_EQ(Numbers("sprite_get_uvs", {Num(frameless->m_index), Num(0)}), whole);
}

TEST_F(ResourceQueryTest, SpritesWithoutPageEntriesAndMissingSpritesRaise) {
    CSprite* vector = MakeSprite(1, "spr_vector");
    vector->m_type = SPRITE_TYPE_VECTOR;
    CSprite* skeletal = MakeSprite(1, "spr_skeleton");
    skeletal->m_type = SPRITE_TYPE_SKELETAL;
    struct Case {
        const char* builtin;
        double sprite;
        const char* error;
        double result;  // -1, or -2 for an undefined result
    };
    // The two builtins differ in what they leave behind. For an unsupported kind
    // sprite_get_texture has already stored -1 when it raises, while sprite_get_uvs leaves the
    // result untouched; for a missing sprite both leave it untouched.
    const Case cases[] = {
        {"sprite_get_texture", 99, "Trying to get texture from non-existing sprite.", -2},
        {"sprite_get_uvs", 99, "Trying to get texture from non-existing sprite.", -2},
        {"sprite_get_texture", static_cast<double>(vector->m_index),
         "sprite_get_texture: not supported for vector sprites", -1},
        {"sprite_get_texture", static_cast<double>(skeletal->m_index),
         "sprite_get_texture: not supported for skeleton based sprites", -1},
        {"sprite_get_uvs", static_cast<double>(vector->m_index),
         "sprite_get_uvs: not supported for vector sprites", -2},
        {"sprite_get_uvs", static_cast<double>(skeletal->m_index),
         "sprite_get_uvs: not supported for vector sprites", -2},
    };
    for (const Case& c : cases) {
        // A fresh undefined result for each case, so that a -1 stored by one call can't be
        // mistaken for the answer of the next.
        RValue result{};
        result.kind = VALUE_UNDEFINED;
        EXPECT_EQ(CaptureScriptError([&] {
                      CallInto(result, c.builtin, {Num(c.sprite), Num(0)});
                  }),
                  c.error)
            << c.builtin << " " << c.sprite;
        if (c.result == -1) {
            EXPECT_EQ(result.Kind(), VALUE_NUMBER) << c.error;
            EXPECT_EQ(result.val, -1) << c.error;
        } else {
            EXPECT_EQ(result.Kind(), VALUE_UNDEFINED) << c.error;
        }
    }
    // Unlike the texture queries, the information query raises nothing for a missing sprite and
    // answers undefined.
    EXPECT_EQ(Call("sprite_get_info", {Num(99)}).Kind(), VALUE_UNDEFINED);
}

// A skeletal sprite describes its atlas and, with skeleton data, the set-up data of its animations,
// skins, bones and slots; without skeleton data (the runner's absent runtime) only the atlas.
TEST_F(ResourceQueryTest, SpriteInformationOfASkeleton) {
    CSprite* sprite = MakeSprite(1, "spr_skeleton");
    sprite->m_type = SPRITE_TYPE_SKELETAL;
    sprite->m_skeleton = FakeSkeletonRuntime::NewSprite();
    ZVRValue info = Call("sprite_get_info", {Num(sprite->m_index)});
    ASSERT_EQ(info.Kind(), VALUE_STRUCT);
    EXPECT_EQ(NumberAt(info, "num_atlas"), 0);
    EXPECT_FALSE(JS_HasProperty(info.pObj, "frames"));
    RValue animations = Member(info, "animation_names");
    ASSERT_EQ(animations.Kind(), VALUE_ARRAY);
    ASSERT_EQ(Array_GetLength(animations.pRefArray), 2);
    EXPECT_EQ(test_values::TextOf(*Array_GetEntry(animations.pRefArray, 1)), "jump");
    RValue bones = Member(info, "bones");
    ASSERT_EQ(Array_GetLength(bones.pRefArray), 2);
    // Bone 0 is the root and has no parent, so the member is undefined; bone 1 names its parent by
    // text, not by index.
    EXPECT_EQ(Member(*Array_GetEntry(bones.pRefArray, 0), "parent").Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(test_values::TextOf(Member(*Array_GetEntry(bones.pRefArray, 1), "parent")), "root");
    EXPECT_EQ(NumberAt(*Array_GetEntry(bones.pRefArray, 1), "length"), 20);
    RValue slots = Member(info, "slots");
    ASSERT_EQ(Array_GetLength(slots.pRefArray), 5);
    const RValue& top = *Array_GetEntry(slots.pRefArray, 4);
    EXPECT_EQ(NumberAt(top, "blend_mode"), 2);
    EXPECT_EQ(NumberAt(top, "dark_red"), 0.5);
    // The dark colour is listed only for slots that have one. A reader of the struct has to test
    // for the member, as slot 0 lacks it while slot 4 gives 0.5.
    EXPECT_FALSE(JS_HasProperty(Array_GetEntry(slots.pRefArray, 0)->pObj, "dark_red"));

    // The old skeleton is deleted before the pointer is replaced, since nothing else in this test
    // holds it. The new one is built from two bytes, passed through the key in place, that
    // describe no skeleton: the atlas members must remain and the bones must be left out.
    delete sprite->m_skeleton;
    uint8_t unreadable[] = {'{', '}'};
    SkeletonTextKeyPass(unreadable, sizeof(unreadable));
    sprite->m_skeleton = new CSkeletonSprite(unreadable, 2, 0, 0u);
    info = Call("sprite_get_info", {Num(sprite->m_index)});
    EXPECT_TRUE(JS_HasProperty(info.pObj, "atlas_textures"));
    EXPECT_FALSE(JS_HasProperty(info.pObj, "bones"));
}

TEST_F(ResourceQueryTest, SpriteInformationWithFramesNineSliceAndSequence) {
    CSprite* sprite = MakeSprite(2);
    sprite->m_xOrigin = 5;
    sprite->m_yOrigin = 6;
    sprite->m_bbox = {1, 2, 14, 15};
    sprite->m_numChunkMasks = 2;
    ZVRValue info = Call("sprite_get_info", {Num(sprite->m_index)});
    ASSERT_EQ(info.Kind(), VALUE_STRUCT);
    struct Expect {
        const char* member;
        double value;
    };
    // The values set above are all different where they could be confused, so swapped members
    // would show. The frame speed and type are -1 here because the sprite has no sequence yet.
    const Expect members[] = {
        {"width", 16},    {"height", 16},      {"xoffset", 5},       {"yoffset", 6},      {"type", 0},
        {"bbox_left", 1}, {"bbox_bottom", 15}, {"num_subimages", 2}, {"frame_speed", -1}, {"frame_type", -1},
        {"num_masks", 2}, {"use_mask", 1},     {"transparent", 1},   {"smooth", 0}};
    for (const Expect& e : members) EXPECT_EQ(NumberAt(info, e.member), e.value) << e.member;
    EXPECT_EQ(Member(info, "smooth").Kind(), VALUE_BOOL);
    EXPECT_EQ(test_values::TextOf(Member(info, "name")), "spr_query");
    EXPECT_EQ(Member(info, "nineslice").Kind(), VALUE_UNDEFINED) << "present, and undefined";
    EXPECT_TRUE(JS_HasProperty(info.pObj, "nineslice"));
    EXPECT_FALSE(JS_HasProperty(info.pObj, "messages"));
    auto* slices = new CNineSliceData();
    // The settings are added after the first query on purpose: `info` shows the member without
    // them, and a second query is needed to see them.
    sprite->Set_NineSliceData(slices);
    ZVRValue sliced = Call("sprite_get_info", {Num(sprite->m_index)});
    ASSERT_EQ(Member(sliced, "nineslice").Kind(), VALUE_STRUCT);
    EXPECT_EQ(Member(sliced, "nineslice").pObj, slices) << "the sprite's own settings, not a copy";

    RValue frames = Member(info, "frames");
    ASSERT_EQ(frames.Kind(), VALUE_ARRAY);
    ASSERT_EQ(Array_GetLength(frames.pRefArray), 2);
    // Frame 1 rather than frame 0, because its x of 16 shows that each element is read from its
    // own entry; frame 0 would give 0.
    const RValue& second = *Array_GetEntry(frames.pRefArray, 1);
    const Expect frameMembers[] = {{"x", 16},
                                   {"y", 4},
                                   {"w", 12},
                                   {"h", 10},
                                   {"x_offset", 2},
                                   {"y_offset", 3},
                                   {"crop_width", 12},
                                   {"crop_height", 10},
                                   {"original_width", 16},
                                   {"original_height", 16},
                                   {"texture", static_cast<double>(m_page)}};
    for (const Expect& e : frameMembers) EXPECT_EQ(NumberAt(second, e.member), e.value) << e.member;

    // A vector sprite lists no frames; a sprite on a sequence gives its speed, messages and keys.
    sprite->m_type = SPRITE_TYPE_VECTOR;
    // Each key gives its start, its length, a flag and the image it shows. The images are in
    // reverse order, so the image_index of 0 expected for the second key can't be confused with
    // the key's position, 1.
    CSequence* sequence = sequence_objects::SpriteFramesSequence({{0, 2, false, 1}, {2, 4, false, 0}});
    sequence->m_playbackSpeed = 12;
    sequence->m_playbackSpeedType = 1;
    // The later key is added first. The messages are still expected by frame: \"start\" and
    // \"again\" at 3, then \"end\" at 9, so two keys give three elements and the frame is repeated
    // for each message of a key.
    sequence_objects::AddKeyframe(sequence->m_pMessageEventKeyframes, 9, 0, false,
                                  sequence_objects::MessageKey({"end"}));
    sequence_objects::AddKeyframe(sequence->m_pMessageEventKeyframes, 3, 0, false,
                                  sequence_objects::MessageKey({"start", "again"}));
    sprite->m_sequence = sequence;
    // Assigning here gives up the earlier struct, so `frames` and `second`, which were borrowed
    // from it, must not be read below this point.
    info = Call("sprite_get_info", {Num(sprite->m_index)});
    EXPECT_FALSE(JS_HasProperty(info.pObj, "frames"));
    EXPECT_EQ(NumberAt(info, "frame_speed"), 12);
    EXPECT_EQ(NumberAt(info, "frame_type"), 1);
    RValue messages = Member(info, "messages");
    ASSERT_EQ(messages.Kind(), VALUE_ARRAY);
    ASSERT_EQ(Array_GetLength(messages.pRefArray), 3) << "one element per message of every key";
    EXPECT_EQ(NumberAt(*Array_GetEntry(messages.pRefArray, 1), "frame"), 3);
    EXPECT_EQ(test_values::TextOf(Member(*Array_GetEntry(messages.pRefArray, 1), "message")), "again");
    EXPECT_EQ(NumberAt(*Array_GetEntry(messages.pRefArray, 2), "frame"), 9);
    RValue keys = Member(info, "frame_info");
    ASSERT_EQ(keys.Kind(), VALUE_ARRAY);
    ASSERT_EQ(Array_GetLength(keys.pRefArray), 2);
    const RValue& key = *Array_GetEntry(keys.pRefArray, 1);
    EXPECT_EQ(NumberAt(key, "frame"), 2);
    EXPECT_EQ(NumberAt(key, "duration"), 4);
    EXPECT_EQ(NumberAt(key, "image_index"), 0);
}

TEST_F(ResourceQueryTest, AtlasFontTextureCoordinatesInformationAndCachedGlyphs) {
    // Each glyph gives its character, width, height, shift and offset, and \"A\" has one kerning
    // pair with \"V\". The glyphs lie 16 texels apart, at x 1, 17 and 33, so each one can be told
    // by its place.
    TestFont test({{'A', 7, 9, 8, 1, {{'V', -2}}}, {'B', 6, 9, 7, 0}, {0x25AF, 5, 9, 6, 0}}, m_page);
    CFontKF* font = test.font;
    *font->m_pTPE = ZVTPageEntry{16, 8, 32, 16, 0, 0, 32, 16, 32, 16, static_cast<int16_t>(m_page)};
    font->m_size = 14;
    font->m_bold = true;

    // A font answers with four numbers only, the corners of its entry on the page: 0.25, 0.25,
    // 0.75 and 0.75. There is no trim data after them as there is for sprites and tilesets.
    EXPECT_EQ(Numbers("font_get_uvs", {Num(0), Num(0)}),
              (std::vector<double>{16.0 / 64.0, 8.0 / 32.0, 48.0 / 64.0, 24.0 / 32.0}));
    ZVRValue texture = Call("font_get_texture", {Num(0)});
    ASSERT_EQ(texture.Kind(), VALUE_PTR);
    EXPECT_EQ(texture.ptr, font->m_pTPE);

    ZVRValue info = Call("font_get_info", {Num(0)});
    ASSERT_EQ(info.Kind(), VALUE_STRUCT);
    EXPECT_EQ(NumberAt(info, "size"), 14);
    EXPECT_EQ(NumberAt(info, "spriteIndex"), -1);
    EXPECT_EQ(NumberAt(info, "texture"), m_page) << "the entry's page";
    EXPECT_EQ(Member(info, "bold").Kind(), VALUE_BOOL);
    EXPECT_EQ(NumberAt(info, "bold"), 1);
    RValue glyphs = Member(info, "glyphs");
    ASSERT_EQ(glyphs.Kind(), VALUE_STRUCT);
    RValue a = Member(glyphs, "A");
    EXPECT_EQ(NumberAt(a, "char"), 'A');
    EXPECT_EQ(NumberAt(a, "x"), 1 + 16) << "the glyph's place plus the entry's";
    EXPECT_EQ(NumberAt(a, "y"), 1 + 8);
    EXPECT_EQ(NumberAt(a, "w"), 7);
    EXPECT_EQ(NumberAt(a, "shift"), 8);
    EXPECT_EQ(NumbersOf(Member(a, "kerning")), (std::vector<double>{'V', -2})) << "one pair, two elements";
    // A glyph without pairs has no kerning member at all, rather than an empty array.
    EXPECT_FALSE(JS_HasProperty(Member(glyphs, "B").pObj, "kerning"));
    EXPECT_EQ(NumberAt(Member(glyphs, "\xE2\x96\xAF"), "char"), 0x25AF) << "named by its UTF-8 form";

    // \"B\" is at x 17 within the font's image and the entry starts at x 16 on the page, so the
    // place returned is 33, measured on the page like those in font_get_info.
    ZVRValue glyph = Call("font_cache_glyph", {Num(0), Num('B')});
    EXPECT_EQ(NumberAt(glyph, "x"), 17 + 16);
    EXPECT_EQ(NumberAt(glyph, "y"), 1 + 8);
    ZVRValue missing = Call("font_cache_glyph", {Num(0), Num('Z')});
    EXPECT_EQ(NumberAt(missing, "x"), 33 + 16) << "a character the font lacks: the U+25AF glyph";

    // A sprite font's glyphs hold only their frame.
    font->m_spriteIndex = 0;
    // With a sprite index set, the glyph's width field is read as a frame number, so \"B\", made 6
    // wide above, now reports 6 as its char. The new result replaces the struct that `glyphs` and
    // `a` were borrowed from.
    info = Call("font_get_info", {Num(0)});
    RValue b = Member(Member(info, "glyphs"), "B");
    EXPECT_EQ(NumberAt(b, "char"), 6) << "the frame (w)";
    EXPECT_FALSE(JS_HasProperty(b.pObj, "x"));
}

TEST_F(ResourceQueryTest, AFontWithoutAnEntryAndMissingFonts) {
    TestFont test({{'A', 7, 9, 8, 1}}, -1);
    test.font->m_texture = m_page;
    // A place of -1 has to come back unchanged, so that a script can tell a glyph that isn't
    // cached from one that has a place.
    test.font->m_pGlyphs[0]->x = -1;  // not in the cache
    test.font->m_pGlyphs[0]->y = -1;
    EXPECT_EQ(Numbers("font_get_uvs", {Num(0), Num(0)}), (std::vector<double>{0, 0, 1, 1}));
    ZVRValue texture = Call("font_get_texture", {Num(0)});
    ASSERT_EQ(texture.Kind(), VALUE_PTR);
    EXPECT_EQ(reinterpret_cast<intptr_t>(texture.ptr), m_page) << "the page id itself";
    ZVRValue info = Call("font_get_info", {Num(0)});
    EXPECT_EQ(NumberAt(info, "texture"), m_page);
    EXPECT_EQ(NumberAt(Member(Member(info, "glyphs"), "A"), "x"), -1);

    // Only font 0 exists here. All three builtins raise the same text; 65 is the character for
    // font_cache_glyph and merely a second argument for the others.
    for (const char* builtin : {"font_get_uvs", "font_get_texture", "font_cache_glyph"})
        EXPECT_EQ(CaptureScriptError([&] {
                      Call(builtin, {Num(4), Num(65)});
                  }),
                  "trying to get texture from non-existing font")
            << builtin;
    // As with sprites, asking for information about a missing font answers undefined instead of
    // raising.
    EXPECT_EQ(Call("font_get_info", {Num(4)}).Kind(), VALUE_UNDEFINED);
}

TEST_F(ResourceQueryTest, TilesetTexturesAndCoordinatesAndMissingTilesets) {
    // Tileset 0 on the page (a 12 x 10 image trimmed from 16 x 16, at (16, 4), placed at (2, 3)),
    // tileset 1 with a page of its own, slot 2 empty.
    m_entries.push_back(std::make_unique<ZVTPageEntry>(
        ZVTPageEntry{16, 4, 12, 10, 2, 3, 12, 10, 16, 16, static_cast<int16_t>(m_page)}));
    // Its entry has the same numbers as frame 1 of MakeSprite's sprites, which is why FrameUVs(1)
    // can serve as the expected answer below.
    auto* onPage = new CBackground();
    onPage->entry = m_entries.back().get();
    // This one gets no entry, so its coordinates are the whole page and its texture value carries
    // the page id in place of an address.
    auto* own = new CBackground();
    own->texturePage = m_page;
    // The two lists are parallel, so the empty slot needs a null in both.
    g_Backgrounds.items = {onPage, own, nullptr};
    g_Backgrounds.names = {"ts_page", "ts_own", nullptr};

    EXPECT_EQ(Numbers("tileset_get_uvs", {Num(0)}), FrameUVs(1));
    ZVRValue texture = Call("tileset_get_texture", {Num(0)});
    ASSERT_EQ(texture.Kind(), VALUE_PTR);
    EXPECT_EQ(texture.ptr, onPage->entry);
    EXPECT_EQ(Numbers("tileset_get_uvs", {Num(1)}), (std::vector<double>{0, 0, 1, 1, 0, 0, 1, 1}));
    texture = Call("tileset_get_texture", {Num(1)});
    ASSERT_EQ(texture.Kind(), VALUE_PTR);
    EXPECT_EQ(reinterpret_cast<intptr_t>(texture.ptr), m_page) << "the page id itself";
    for (const char* builtin : {"tileset_get_uvs", "tileset_get_texture"}) {
        // Three ways for a tileset to be missing: 2 is a slot that exists but is empty, 3 is one
        // past the end, and -1 lies below the first.
        for (double missing : {2.0, 3.0, -1.0}) {
            RValue result{};
            result.kind = VALUE_UNDEFINED;
            EXPECT_EQ(CaptureScriptError([&] { CallInto(result, builtin, {Num(missing)}); }),
                      "Trying to get texture from non-existing background.")
                << builtin << " " << missing;
            EXPECT_EQ(result.Kind(), VALUE_UNDEFINED);
        }
    }
}

TEST_F(ResourceQueryTest, PageSizesPreloadAndPriority) {
    RTexture* page = GR_Texture_Get(m_page);
    ASSERT_NE(page, nullptr);
    // The expected size is worked out from the page's own fields, the image size times the texel
    // scale, so it holds for whatever scale the page was given. The comparison allows for rounding
    // because the product may not be exact.
    EXPECT_FLOAT_EQ(static_cast<float>(Call("texture_get_width", {Num(m_page)}).val),
                    static_cast<float>(page->imageWidth) * page->texelScaleX);
    EXPECT_FLOAT_EQ(static_cast<float>(Call("texture_get_height", {Num(m_page)}).val),
                    static_cast<float>(page->imageHeight) * page->texelScaleY);
    // Ids that name no page: the size of a whole page, and nothing to preload or rank.
    for (double id : {-1.0, static_cast<double>(GR_Texture_Count() + 7)}) {
        EXPECT_EQ(Call("texture_get_width", {Num(id)}).val, 1) << id;
        // Neither call gives a result to check. The test is that both return normally for an id
        // that names no page.
        Call("texture_preload", {Num(id)});
        Call("texture_set_priority", {Num(id), Num(3)});
    }
    Call("texture_preload", {Num(m_page)});
    Call("texture_set_priority", {Num(m_page), Num(2)});
    // An entry's texture value reaches the page functions as its low 32 bits only.
    ZVTPageEntry entry{0, 0, 8, 8, 0, 0, 8, 8, 8, 8, static_cast<int16_t>(m_page)};
    // What the low half of a stack address amounts to changes from run to run, so no exact width
    // can be expected, only a positive one.
    double width = Call("texture_get_width", {test_values::Ptr(&entry)}).val;
    EXPECT_GT(width, 0);
}

TEST_F(ResourceQueryTest, ArrayHelpersMakeNumbersStringsAndAppendSharedValues) {
    ZVRValue numbers;
    CreateArray(&numbers, {1.5, -2});
    ZVRValue mixed;
    // Each pair is a number and a text, and the text decides: null makes a number element, so the
    // first is 7, while \"seven\" makes a string element and its 0 is ignored.
    CreateArrayValOrString(&mixed, {{7, nullptr}, {0, "seven"}});
    ASSERT_EQ(mixed.Kind(), VALUE_ARRAY);
    EXPECT_EQ(Array_GetEntry(mixed.pRefArray, 0)->val, 7);
    EXPECT_EQ(test_values::TextOf(*Array_GetEntry(mixed.pRefArray, 1)), "seven");

    ZVRValue text = test_values::Str("shared");
    AddRValueToArray(&numbers, &text);
    AddRValueToArray(&numbers, &mixed);
    ASSERT_EQ(Array_GetLength(numbers.pRefArray), 4);
    EXPECT_EQ(Array_GetEntry(numbers.pRefArray, 1)->val, -2);
    EXPECT_EQ(Array_GetEntry(numbers.pRefArray, 2)->pRefString, text.pRefString) << "strings are shared";
    EXPECT_EQ(Array_GetEntry(numbers.pRefArray, 3)->pRefArray, mixed.pRefArray) << "arrays are shared";
    // One reference is held by `mixed` and one by the array it was appended to. With a count of 1,
    // whichever was released first would free the array under the other.
    EXPECT_EQ(mixed.pRefArray->m_refCount, 2);
    // Into a value that is not an array: nothing.
    ZVRValue number = Num(3);
    // The target keeps its kind and is not turned into an array, so a caller has to create the
    // array before appending to it.
    AddRValueToArray(&number, &text);
    EXPECT_EQ(number.Kind(), VALUE_NUMBER);
}

}  // namespace
