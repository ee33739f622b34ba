// The sprite chunk read through the load pass: each flag and collision kind, the plain and the
// extended record of every version and type, the frame count that follows a zero count, empty
// slots, the masks shared or per frame, the cull radius, names told apart by their text even when
// their hashes are equal, and damaged offsets and counts refused with a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "runner/core/runner_state.h"
#include "runner/platform/hash_map.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_table.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/fake_skeleton_runtime.h"
#include "tests/support/file_bytes.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/sprite_chunk.h"

namespace {

using gamedata::SpriteRecord;

// The sprites of a file whose header selects the new runtime (generation 2) or the old one (1).
std::vector<uint8_t> SpriteFile(const std::vector<SpriteRecord>& sprites, uint32_t generation = 2,
                                uint32_t* payload = nullptr) {
    // The generation in the header decides which runtime the loader assumes, so the same sprites
    // can be read under both rules. The optional payload result is where the sprite chunk's data
    // begins: the sprite count is at that offset and the offset of the first record four bytes
    // later. The damage tests need it to find the word they overwrite.
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.generation = generation;
    gamedata::WriteGen8(writer, header);
    gamedata::WriteSprt(writer, sprites);
    std::vector<uint8_t> file = writer.Finish();
    if (payload != nullptr) *payload = *writer.PayloadOffset("SPRT");
    return file;
}

// Copied with memcpy because the offset need not be aligned for a uint32_t. There is no bounds
// check: at + 4 must not exceed the file size.
uint32_t WordAt(const std::vector<uint8_t>& file, uint32_t at) {
    uint32_t word;
    memcpy(&word, file.data() + at, sizeof(word));
    return word;
}
// All other fields keep the defaults of SpriteRecord, so a test sets only what it is about.
SpriteRecord Named(const char* name) {
    SpriteRecord sprite;
    sprite.name = name;
    return sprite;
}
// One bit a pixel, with each row padded to whole bytes: a width of 9 gives (9 + 7) / 8 = 2 bytes a
// row, and a height of 2 then gives 4 bytes. The size is taken from the record at the time of the
// call, so set width and height before making its masks.
std::vector<uint8_t> Mask(const SpriteRecord& sprite, uint8_t fill) {
    return std::vector<uint8_t>(static_cast<size_t>((sprite.width + 7) / 8 * sprite.height), fill);
}

// Each test gets a fresh fixture, but the loops inside a test load one file after another through
// the same one. They look at slot 0 after every load, so a load has to replace the sprites of the
// load before it.
class SpriteReaderTest : public GameDataTest {};

TEST_F(SpriteReaderTest, FlagsBoxAndCollisionKindOfARecord) {
    struct Case {
        bool transparent, smooth, preload;
        int32_t boxMode, collisionKind;
        bool precise, rotatedRect;
    };
    // Kind 1 means precise and kind 2 a rotated rectangle; 0, 3 and -1 set neither. The flags are
    // mixed so that any two of them differ in at least one row: transparent and smooth in the
    // first, transparent and preload in the last. A reader that swapped two flags would therefore
    // fail.
    const Case cases[] = {
        {true, false, true, 0, 1, true, false},    {false, true, false, 1, 2, false, true},
        {true, true, true, 2, 0, false, false},    {false, false, false, 0, 3, false, false},
        {true, false, false, 1, -1, false, false},
    };
    for (const Case& c : cases) {
        SpriteRecord sprite = Named("sFlags");
        sprite.transparent = c.transparent;
        sprite.smooth = c.smooth;
        sprite.preload = c.preload;
        sprite.boxMode = c.boxMode;
        sprite.collisionKind = c.collisionKind;
        // The four sides and the two origins all have different values, so a mix-up in their order
        // shows.
        sprite.boxLeft = 1;
        sprite.boxRight = 14;
        sprite.boxBottom = 13;
        sprite.boxTop = 2;
        sprite.xOrigin = 3;
        sprite.yOrigin = 4;
        LoadOutcome outcome = Load(SpriteFile({sprite}));
        ASSERT_TRUE(outcome.loadPass) << outcome.error;
        const CSprite* loaded = Sprite_Data(0);
        ASSERT_NE(loaded, nullptr);
        // The collision kind is different in every row, so it is enough to identify the failing
        // case.
        SCOPED_TRACE(c.collisionKind);
        EXPECT_EQ(loaded->m_transparent, c.transparent);
        EXPECT_EQ(loaded->m_smooth, c.smooth);
        EXPECT_EQ(loaded->m_preload, c.preload);
        EXPECT_EQ(loaded->m_bboxMode, c.boxMode);
        EXPECT_EQ(loaded->m_precise, c.precise);
        EXPECT_EQ(loaded->m_rotatedRect, c.rotatedRect);
        // Stored left, right, bottom, top; kept left, top, right, bottom.
        EXPECT_EQ(loaded->m_bbox.left, 1.0f);
        EXPECT_EQ(loaded->m_bbox.top, 2.0f);
        EXPECT_EQ(loaded->m_bbox.right, 14.0f);
        EXPECT_EQ(loaded->m_bbox.bottom, 13.0f);
        EXPECT_EQ(loaded->m_xOrigin, 3);
        EXPECT_EQ(loaded->m_yOrigin, 4);
        EXPECT_STREQ(loaded->m_name, "sFlags");
    }
}

// What a record yields for each form: the type, the frames and masks, the speed fields and the
// sequence and nine-slice attachments that its version carries.
TEST_F(SpriteReaderTest, PlainAndExtendedRecordsOfEachVersionAndType) {
    // The fields from type onward are what the loaded sprite should hold, which can differ from
    // what the record was given: frames is the loaded frame count, and masks of 0 also means that
    // the mask pointer is null.
    struct Case {
        const char* what;
        SpriteRecord record;
        uint32_t generation;
        int32_t type, frames;
        bool frameTable, perFrameMasks;
        int32_t masks;
        float speed;
        int32_t speedType;
        bool sequence, nineSlice, vector;
    };
    // Every record is given a speed, a sequence and a nine-slice before its own change is applied.
    // A form that cannot carry one of them must lose it on the way: a plain record given 12.5
    // still loads with 30 per second. The parameter is auto because each lambda passed in has its
    // own type.
    auto record = [](auto change) {
        SpriteRecord sprite = Named("sForm");
        sprite.playbackSpeed = 12.5f;
        sprite.playbackSpeedType = 1;
        sprite.sequence = gamedata::SequenceRecord{};
        sprite.nineSlice = std::array<int32_t, 10>{1, 2, 3, 4, 1, 0, 1, 2, 3, 4};
        change(sprite);
        return sprite;
    };
    const Case cases[] = {
        {"plain, a mask per frame", record([](SpriteRecord& s) {
             // Three masks for three frames, so each frame has its own.
             s.frames = 3;
             s.masks = {Mask(s, 0xFF), Mask(s, 0x0F), Mask(s, 0xF0)};
         }),
         2, SPRITE_TYPE_BITMAP, 3, true, true, 3, 30.0f, SPRITE_SPEED_PER_SECOND, false, false, false},
        {"plain, one mask serves every frame", record([](SpriteRecord& s) {
             s.frames = 3;
             // This is the one case that expects m_perFrameMasks to be false. Records with no
             // masks at all still expect true, so the flag alone does not tell whether there are
             // masks; m_numChunkMasks does.
             s.masks = {Mask(s, 0xFF)};
         }),
         2, SPRITE_TYPE_BITMAP, 3, true, false, 1, 30.0f, SPRITE_SPEED_PER_SECOND, false, false, false},
        {"plain, count 0 then the real count (new runtime)", record([](SpriteRecord& s) {
             // The extra zero word comes before the real count. Were it taken as the count, the
             // sprite would have no frames and the words after it would be read out of step.
             s.countAfterZero = true;
             s.frames = 2;
         }),
         2, SPRITE_TYPE_BITMAP, 2, true, true, 0, 30.0f, SPRITE_SPEED_PER_SECOND, false, false, false},
        {"extended version 1: speed, no sequence or nine-slice fields", record([](SpriteRecord& s) {
             s.extended = true;
             // The record still has its sequence and nine-slice set, but this version has no field
             // for either, so both must be absent after loading.
             s.version = 1;
             s.frames = 2;
         }),
         2, SPRITE_TYPE_BITMAP, 2, true, true, 0, 12.5f, SPRITE_SPEED_PER_FRAME, false, false, false},
        {"extended version 2: a sequence", record([](SpriteRecord& s) {
             s.extended = true;
             // The nine-slice set above is dropped here; only version 3 carries it.
             s.version = 2;
             s.frames = 1;
         }),
         2, SPRITE_TYPE_BITMAP, 1, true, true, 0, 12.5f, SPRITE_SPEED_PER_FRAME, true, false, false},
        {"extended version 3: a sequence and nine-slice", record([](SpriteRecord& s) {
             s.extended = true;
             s.version = 3;
             s.frames = 4;
             s.masks = {Mask(s, 1), Mask(s, 2), Mask(s, 3), Mask(s, 4)};
         }),
         2, SPRITE_TYPE_BITMAP, 4, true, true, 4, 12.5f, SPRITE_SPEED_PER_FRAME, true, true, false},
        {"extended vector of format 8: page entries, then the vector data (one timeline frame)",
         record([](SpriteRecord& s) {
             s.extended = true;
             s.type = SPRITE_TYPE_VECTOR;
             s.vectorVersion = 8;
             // Two page entries are stored, yet the loaded count is 1, because a vector sprite
             // takes its count from the timeline in the vector data.
             s.frames = 2;
             s.vector = gamedata::SquareVectorBlock(16, 0xFFFFFFFF);
         }),
         2, SPRITE_TYPE_VECTOR, 1, true, true, 0, 12.5f, SPRITE_SPEED_PER_FRAME, true, true, true},
        {"extended vector of format 7: the vector data at once", record([](SpriteRecord& s) {
             s.extended = true;
             s.type = SPRITE_TYPE_VECTOR;
             // Without page entries there is no frame table, though the count is still 1 from the
             // timeline.
             s.vectorVersion = 7;
             s.vector = gamedata::SquareVectorBlock(16, 0xFFFFFFFF);
         }),
         2, SPRITE_TYPE_VECTOR, 1, false, true, 0, 12.5f, SPRITE_SPEED_PER_FRAME, true, true, true},
        {"extended skeletal: frames without end", record([](SpriteRecord& s) {
             s.extended = true;
             s.type = SPRITE_TYPE_SKELETAL;
             // A bare pair of braces is not a usable skeleton. The load still succeeds and the
             // problem is only reported in the debug output, which is checked further down.
             s.payload = {'{', '}'};
         }),
         2, SPRITE_TYPE_SKELETAL, 2147483647, false, true, 0, 12.5f, SPRITE_SPEED_PER_FRAME, true, true,
         false},
        {"extended bitmap in the old runtime: no frames, the first word is the mask count",
         record([](SpriteRecord& s) {
             s.extended = true;
             // This has to agree with the generation of 1 in this row: the writer leaves out the
             // fields that the old runtime does not read. The speed, sequence and nine-slice are
             // therefore expected to be missing, even though the record is extended.
             s.newRuntimeFields = false;
             s.frames = 0;  // read as a mask count of 0
         }),
         1, SPRITE_TYPE_BITMAP, 0, false, true, 0, 30.0f, SPRITE_SPEED_PER_SECOND, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadOutcome outcome = Load(SpriteFile({c.record}, c.generation));
        ASSERT_TRUE(outcome.loadPass) << outcome.error;
        const CSprite* sprite = Sprite_Data(0);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->m_type, c.type);
        EXPECT_EQ(sprite->m_numFrames, c.frames);
        EXPECT_EQ(sprite->m_frames != nullptr, c.frameTable);
        // The loop runs to the loaded count, so for the vector of format 8 it checks one of the
        // two stored entries.
        if (c.frameTable) {
            for (int32_t i = 0; i < c.frames; ++i) EXPECT_NE(sprite->m_frames[i], nullptr) << i;
        }
        EXPECT_EQ(sprite->m_numChunkMasks, c.masks);
        EXPECT_EQ(sprite->m_chunkMasks != nullptr, c.masks > 0);
        EXPECT_EQ(sprite->m_perFrameMasks, c.perFrameMasks);
        EXPECT_EQ(sprite->m_playbackSpeed, c.speed);
        EXPECT_EQ(sprite->m_playbackSpeedType, c.speedType);
        // The sequence is kept as an offset, where 0 stands for none.
        EXPECT_EQ(sprite->m_sequenceOffset != 0, c.sequence);
        EXPECT_EQ(sprite->m_isVector, c.vector);
        // An assertion rather than an expectation, because the block below dereferences the
        // pointer.
        ASSERT_EQ(sprite->m_nineSlice != nullptr, c.nineSlice);
        if (c.nineSlice) {
            const CNineSliceData& n = *sprite->m_nineSlice;
            // The ten stored words are the four sides, the enabled word and five tile modes. From
            // 1, 2, 3, 4, 1, 0, 1, 2, 3, 4 the sides are 1 to 4, enabled is the fifth word and the
            // modes are 0 to 4.
            EXPECT_EQ(std::vector<int32_t>({n.left, n.top, n.right, n.bottom}),
                      std::vector<int32_t>({1, 2, 3, 4}));
            EXPECT_TRUE(n.enabled);
            EXPECT_EQ(std::vector<int32_t>(n.tileModes, n.tileModes + 5),
                      std::vector<int32_t>({0, 1, 2, 3, 4}));
        }
        // A skeleton the runtime cannot use does not fail the load; it leaves a message that names
        // the sprite.
        if (c.type == SPRITE_TYPE_SKELETAL) {
            EXPECT_NE(outcome.debug.find("Spine Error Detected: sForm - "), std::string::npos)
                << outcome.debug;
        }
    }
}

TEST_F(SpriteReaderTest, MasksAreReadInPlaceFrameByFrame) {
    SpriteRecord sprite = Named("sMasked");
    sprite.width = 9;  // two bytes a row
    sprite.height = 2;
    sprite.frames = 2;
    // The highest bit of a byte is the leftmost pixel. The first mask has the rows 80 00 and 00
    // 80, which set the pixels (0, 0) and (8, 1). The second has 00 80 and 40 00, which set (8, 0)
    // and (1, 1).
    sprite.masks = {{0x80, 0x00, 0x00, 0x80}, {0x00, 0x80, 0x40, 0x00}};
    ASSERT_TRUE(Load(SpriteFile({sprite})).loadPass);
    const CSprite* loaded = Sprite_Data(0);
    const uint8_t* first = loaded->GetMaskData(0);
    const uint8_t* second = loaded->GetMaskData(1);
    ASSERT_NE(first, nullptr);
    // Two rows of two bytes make four bytes a mask, and the masks follow each other without a gap.
    EXPECT_EQ(second, first + 4);
    EXPECT_TRUE(loaded->ColMaskSet(0, 0, first));
    EXPECT_FALSE(loaded->ColMaskSet(1, 0, first));
    EXPECT_TRUE(loaded->ColMaskSet(8, 1, first));
    EXPECT_TRUE(loaded->ColMaskSet(8, 0, second));
    EXPECT_TRUE(loaded->ColMaskSet(1, 1, second));
    // With two frames, -1 wraps to frame 1.
    EXPECT_EQ(loaded->GetMaskData(-1), second) << "frames wrap";
    EXPECT_GE(first, Loaded()) << "inside the loaded file";
}

TEST_F(SpriteReaderTest, ZeroOffsetsLeaveEmptySlotsAndTheCullRadiusCoversEveryCorner) {
    // The origin stays at its default. The expected radius of 15 relies on that being (0, 0): the
    // far corner is then (10, 10), at a distance of about 14.14, rounded up so that the circle
    // still reaches it.
    SpriteRecord square = Named("sSquare");
    square.width = square.height = 10;
    SpriteRecord offset = Named("sOffset");
    offset.width = 20;
    offset.height = 10;
    offset.xOrigin = 2;
    offset.yOrigin = 3;
    SpriteRecord empty;
    // An absent record is written as an offset of zero. The slot still counts, so later sprites
    // keep their index.
    empty.present = false;
    ASSERT_TRUE(Load(SpriteFile({square, empty, offset})).loadPass);
    EXPECT_EQ(Sprite_Number(), 3);
    // Sprite_Number counts the slots, the empty one included, while CountSprites counts the
    // sprites that exist.
    EXPECT_EQ(CountSprites(), 2);
    EXPECT_FALSE(Sprite_Exists(1));
    EXPECT_EQ(Sprite_Data(1), nullptr);
    EXPECT_STREQ(Sprite_Name(1), "<undefined>");
    EXPECT_STREQ(Sprite_Name(2), "sOffset");
    EXPECT_EQ(Sprite_Data(2)->m_index, 2);
    EXPECT_EQ(Sprite_Data(0)->m_cullRadius, 15) << "ceil(sqrt(200))";
    EXPECT_EQ(Sprite_Data(2)->m_cullRadius, 20) << "the far corner (18, 7): ceil(sqrt(373))";
}

// Sizes and origins far beyond any picture (damaged data) still give a defined radius.
TEST_F(SpriteReaderTest, AHugeSpriteHasTheLargestCullRadius) {
    // The far corner is 2000000000 + 2000000000 = 4000000000 to the right of the origin, which is
    // already more than an int32_t holds. The distance has to be worked out in a wider type and
    // then limited to INT32_MAX.
    SpriteRecord huge = Named("sHuge");
    huge.width = 2000000000;
    huge.height = 2000000000;
    huge.xOrigin = -2000000000;
    ASSERT_TRUE(Load(SpriteFile({huge})).loadPass);
    EXPECT_EQ(Sprite_Data(0)->m_cullRadius, INT32_MAX);
}

// Two names whose 31-bit hashes are equal: each finds its own sprite.
TEST_F(SpriteReaderTest, NamesWithTheSameHashAreToldApartByTheirText) {
    const char* first = "spr_64232";
    const char* second = "spr_73307";
    // This guards the test itself: if the hash function changed, the two names might no longer
    // collide and the lookups below would prove nothing. The top bit is masked off because only 31
    // bits have to match.
    ASSERT_EQ(CHashMapCalculateHash<const char*>(first) & 0x7FFFFFFFu,
              CHashMapCalculateHash<const char*>(second) & 0x7FFFFFFFu);
    // Another sprite takes slot 0, so neither name can be found by a lookup that merely falls back
    // to the first slot.
    ASSERT_TRUE(Load(SpriteFile({Named("sOther"), Named(first), Named(second)})).loadPass);
    EXPECT_EQ(Sprite_Find(first), 1);
    EXPECT_EQ(Sprite_Find(second), 2);
    EXPECT_EQ(Sprite_Find("spr_00000"), -1);
}

// Each damage refuses the whole chunk with a message naming what lies outside the file.
TEST_F(SpriteReaderTest, DamagedOffsetsAndCountsAreRefused) {
    // The damage is a plain function pointer, so the lambdas must not capture anything. They
    // receive the file, the start of the chunk's data and the start of the first record. The
    // message is a part of the expected error, not its whole text.
    struct Case {
        const char* what;
        void (*damage)(std::vector<uint8_t>& file, uint32_t payload, uint32_t record);
        const char* message;
    };
    const Case cases[] = {
        {"a record offset past the end",
         [](std::vector<uint8_t>& file, uint32_t payload, uint32_t) {
             // The offset itself is inside the file, but only two bytes follow it, so checking the
             // start alone would let this through.
             PutFileWord(file, payload + 4, static_cast<uint32_t>(file.size()) - 2);
         },
         "lies outside the file"},
        {"a sprite count past the end",
         [](std::vector<uint8_t>& file, uint32_t payload, uint32_t) {
             // At four bytes an offset, 0x40000000 entries take 2^32 bytes, which becomes 0 in
             // 32-bit arithmetic. The check must not multiply in that width.
             PutFileWord(file, payload, 0x40000000u);
         },
         "SPRT"},
        {"a frame count past the end",
         [](std::vector<uint8_t>& file, uint32_t, uint32_t record) {
             // In a plain record the frame count is at 56 and the page-entry offsets follow from
             // 60.
             PutFileWord(file, record + 56, 0x10000000u);
         },
         "frames of a sprite do not fit"},
        {"a mask count past the end",
         [](std::vector<uint8_t>& file, uint32_t, uint32_t record) {
             // The mask count follows the two page-entry offsets of the frame table.
             PutFileWord(file, record + 60 + 8, 0x7FFFFFFFu);
         },
         "masks of sprite"},
        {"a page-entry offset past the end",
         [](std::vector<uint8_t>& file, uint32_t, uint32_t record) {
             // Four bytes remain after this offset, too few for a page entry.
             PutFileWord(file, record + 60, static_cast<uint32_t>(file.size()) - 4);
         },
         "sprite frame page entry"},
        {"a name offset past the end",
         [](std::vector<uint8_t>& file, uint32_t, uint32_t record) {
             // The offset of the name is the first word of a record.
             PutFileWord(file, record, static_cast<uint32_t>(file.size()) + 100);
         },
         "sprite name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRecord sprite = Named("sDamaged");
        // The damage to the mask count depends on this number: two page-entry offsets at 60 and 64
        // put that count at 68.
        sprite.frames = 2;
        uint32_t payload = 0;
        std::vector<uint8_t> file = SpriteFile({sprite}, 2, &payload);
        // The record offset is read before the damage is done, since arguments are evaluated
        // before the call. That matters for the first case, which overwrites this very word.
        c.damage(file, payload, WordAt(file, payload + 4));
        LoadOutcome outcome = Load(file);
        EXPECT_FALSE(outcome.loadPass);
        EXPECT_NE(outcome.error.find(c.message), std::string::npos) << outcome.error;
    }
}

TEST_F(SpriteReaderTest, DamagedAttachmentsOfExtendedRecordsAreRefused) {
    // In these extended records the sequence offset is at 76 and the nine-slice offset at 80. What
    // starts at 84 depends on the type: the frame count for a bitmap, a version word for the
    // vector and skeletal types.
    struct Case {
        const char* what;
        uint32_t field;  // offset in the record of the word to damage
        int32_t type;
        const char* message;
    };
    const Case cases[] = {
        {"a sequence offset past the end", 76, SPRITE_TYPE_BITMAP, "sprite sequence record"},
        {"a nine-slice offset past the end", 80, SPRITE_TYPE_BITMAP, "sprite nine-slice block"},
        {"a skeleton text longer than the file", 84 + 8, SPRITE_TYPE_SKELETAL, "skeleton data of sprite"},
        {"a frame count past the end", 84, SPRITE_TYPE_BITMAP, "SPRT"},
        {"a vector dictionary count past the end", 84 + 4 + 8, SPRITE_TYPE_VECTOR,
         "the vector data of sprite \"sDamaged\" is refused: more dictionary items than the block holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRecord sprite = Named("sDamaged");
        sprite.extended = true;
        // Version 3 is needed for both attachment fields to exist, at 76 and 80.
        sprite.version = 3;
        sprite.type = c.type;
        sprite.sequence = gamedata::SequenceRecord{};
        sprite.nineSlice = std::array<int32_t, 10>{};
        sprite.payload = {'{', '}'};
        sprite.vectorVersion = 7;  // the block follows the version word: its count at 84 + 4 + 8
        if (c.type == SPRITE_TYPE_VECTOR) sprite.vector = gamedata::SquareVectorBlock(16, 0xFFFFFFFF);
        uint32_t payload = 0;
        std::vector<uint8_t> file = SpriteFile({sprite}, 2, &payload);
        uint32_t record = WordAt(file, payload + 4);
        // One value serves every case: it is past the end as an offset and too large as a count or
        // a length.
        PutFileWord(file, record + c.field, static_cast<uint32_t>(file.size()) + 0x1000);
        LoadOutcome outcome = Load(file);
        EXPECT_FALSE(outcome.loadPass);
        EXPECT_NE(outcome.error.find(c.message), std::string::npos) << outcome.error;
    }
}

TEST_F(SpriteReaderTest, SkeletonPageRecordsThatLieAboutTheirLengthsAreRefused) {
    // Texts of four bytes each, then two page records of a width, a height, a byte length and
    // four bytes: the first record at 112 (its length at 120), the second at 128 (length at 136).
    SpriteRecord sprite = Named("sSkeleton");
    sprite.extended = true;
    sprite.version = 3;  // no sequence or nine-slice: the skeletal payload at 84
    sprite.type = SPRITE_TYPE_SKELETAL;
    // The text lengths fix the offsets used below: the page count is at 100, the texts at 104 and
    // 108, and the page records start at 112. A text of another length would move them all.
    sprite.payload = {'{', '}', ' ', ' '};
    sprite.skeletonAtlas = {'a', 't', 'l', '\n'};
    sprite.skeletonPages = {{2, 2, {1, 2, 3, 4}}, {2, 2, {5, 6, 7, 8}}};
    // A field of 0 can mean no damage because offset 0 holds the name, which this test leaves
    // alone.
    struct Case {
        const char* what;
        uint32_t version;
        uint32_t field;  // offset in the record of the word to damage, 0 for none
        uint32_t value;
        bool loads;
    };
    // The value 0xFFFFFFF4 is -12 in 32 bits. The first page's bytes start at 124, so adding it
    // leads back to 112, the start of the same record, which looks like a place inside the file.
    // The length of 5000 is in the second page, so every page has to be checked and not just the
    // first. In the single-page form the word at 100 is the length of the page instead of a page
    // count.
    const Case cases[] = {
        {"two honest pages", 3, 0, 0, true},
        {"a page count beyond the file", 3, 100, 1000, false},
        {"a huge page count", 3, 100, 0xFFFFFFFFu, false},
        {"the first page longer than the file", 3, 120, 0x7FFFFFF0u, false},
        {"the second page longer than the file", 3, 136, 5000, false},
        {"a page length that wraps the offset", 3, 120, 0xFFFFFFF4u, false},
        {"one page of the single-page form", 1, 0, 0, true},
        {"the single page longer than the file", 1, 100, 0xFFFFFFF0u, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sprite is shared by all cases. The damage goes into the written file and not into
        // the record, so nothing but this version carries over to the next case.
        sprite.skeletonVersion = c.version;
        uint32_t payload = 0;
        std::vector<uint8_t> file = SpriteFile({sprite}, 2, &payload);
        uint32_t record = WordAt(file, payload + 4);
        if (c.field != 0) PutFileWord(file, record + c.field, c.value);
        LoadOutcome outcome = Load(file);
        EXPECT_EQ(outcome.loadPass, c.loads) << outcome.error;
        if (c.loads) {
            // The text is no real skeleton, so a successful load is judged by the type alone.
            EXPECT_EQ(Sprite_Data(0)->m_type, SPRITE_TYPE_SKELETAL);
        } else {
            // Every kind of damage here ends in the same message, so the trace is what tells the
            // cases apart.
            EXPECT_NE(outcome.error.find("skeleton data of sprite \"sSkeleton\" runs past the end"),
                      std::string::npos)
                << outcome.error;
        }
    }
}

// The writer scrambles the skeleton and atlas texts; the reader unscrambles them in place and the
// runtime (the tests' fake) reads the skeleton from them, in both page forms.
TEST_F(SpriteReaderTest, SkeletalRecordsCarryScrambledTextsTheRuntimeReads) {
    SpriteRecord sprite = Named("sHero");
    sprite.extended = true;
    sprite.version = 3;
    sprite.type = SPRITE_TYPE_SKELETAL;
    // The terminating zero is left out: strlen does not count it, and the payload is exactly the
    // characters of the text.
    sprite.payload.assign(kFakeSkeletonText, kFakeSkeletonText + strlen(kFakeSkeletonText));
    for (uint32_t version : {1u, 3u}) {
        SCOPED_TRACE(version);
        sprite.skeletonVersion = version;
        sprite.skeletonPages = {{2, 2, {1, 2, 3, 4}}};
        std::vector<uint8_t> file = SpriteFile({sprite}, 2, nullptr);
        // The texts are not in the file as they are.
        EXPECT_EQ(std::search(file.begin(), file.end(), sprite.payload.begin(), sprite.payload.end()),
                  file.end());
        LoadOutcome outcome = Load(file);
        ASSERT_TRUE(outcome.loadPass) << outcome.error;
        const CSprite* loaded = Sprite_Data(0);
        // The checks from here on show that the runtime accepted the text: there is a skeleton
        // with data and no error in the debug output, unlike the bare braces used earlier, which
        // load but report one.
        ASSERT_NE(loaded->m_skeleton, nullptr);
        EXPECT_TRUE(loaded->m_skeleton->HasData());
        EXPECT_EQ(loaded->m_numFrames, 2147483647);
        EXPECT_EQ(outcome.debug.find("Spine Error Detected"), std::string::npos) << outcome.debug;
    }
}

}  // namespace
