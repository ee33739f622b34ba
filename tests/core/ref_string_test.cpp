#include "runner/core/ref_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "runner/core/script_array.h"
#include "runner/core/string_join.h"
#include "runner/core/value_lock.h"
#include "runner/core/zv_rvalue.h"

namespace {

std::string Text(const RValue& value) {
    const char* text = RefString_Text(value.pRefString);
    return text ? text : "<no text>";
}

TEST(RefString, CopiesShareOneHolder) {
    ZVRValue first;
    ZVCreateString(&first, "shared");
    RefString* holder = first.pRefString;
    EXPECT_EQ(holder->m_refCount, 1);
    EXPECT_EQ(holder->m_length, 6);
    {
        ZVRValue second(first);
        EXPECT_EQ(second.pRefString, holder);
        EXPECT_EQ(holder->m_refCount, 2);
        FREE_RValue(&first);
        EXPECT_EQ(first.pRefString, nullptr);  // the release clears the payload
        EXPECT_EQ(Text(second), "shared");
        EXPECT_EQ(holder->m_refCount, 1);
    }
    // The last release freed text and holder; the sanitizer reports a leak otherwise.
}

TEST(RefString, ConstantTextIsNeverFreed) {
    static char literal[] = "literal text";
    {
        ZVRValue value;
        ZVConstString(&value, literal);
        EXPECT_EQ(value.pRefString->m_text, literal);
        EXPECT_TRUE(value.pRefString->IsConstant());
        EXPECT_EQ(value.pRefString->Length(), 12);
        ZVRValue copy;
        ZVCreateString(&copy, value.pRefString);  // a constant text is shared, not copied
        EXPECT_EQ(copy.pRefString->m_text, literal);
        EXPECT_NE(copy.pRefString, value.pRefString);
    }
    // Freeing a static buffer would be reported by the sanitizer; the text is intact.
    EXPECT_STREQ(literal, "literal text");

    ZVRValue none;
    ZVConstString(&none, nullptr);
    EXPECT_EQ(none.pRefString->m_length, 0);
    EXPECT_EQ(RefString_Text(none.pRefString), nullptr);
}

TEST(RefString, ConstantStringReleasesWhatItsTargetHeldAndSharesOneHolderPerText) {
    static const char literal[] = "used in a loop";
    ZVRValue value;
    ZVCreateString(&value, "owned before");  // released by the constant store (the sanitizer sees a leak)
    ZVConstString(&value, literal);
    EXPECT_EQ(Text(value), "used in a loop");
    const RefString* first = value.pRefString;
    for (int i = 0; i < 3; ++i) ZVConstString(&value, literal);
    EXPECT_EQ(value.pRefString, first) << "the text's holder is made once";
    ZVRValue copy;
    ZVConstString(&copy, literal);
    EXPECT_EQ(copy.pRefString, first);
    EXPECT_EQ(first->m_refCount, 3) << "the table's reference and the two values'";
}

TEST(RefString, OwnedHolderCopiesItsSource) {
    ZVRValue source;
    ZVCreateString(&source, "owned");
    ZVRValue copy;
    ZVCreateString(&copy, source.pRefString);
    EXPECT_NE(copy.pRefString->m_text, source.pRefString->m_text);
    EXPECT_EQ(Text(copy), "owned");
    EXPECT_EQ(copy.pRefString->m_refCount, 1);

    // A value made from its own text or holder: the copy is taken before the release.
    ZVCreateString(&copy, RefString_Text(copy.pRefString));
    EXPECT_EQ(Text(copy), "owned");
    ZVCreateString(&copy, copy.pRefString);
    EXPECT_EQ(Text(copy), "owned");
    EXPECT_EQ(copy.pRefString->m_refCount, 1);

    ZVRValue fromNull;
    ZVCreateString(&fromNull, static_cast<const RefString*>(nullptr));
    EXPECT_EQ(fromNull.Kind(), VALUE_STRING);
    EXPECT_EQ(RefString_Text(fromNull.pRefString), nullptr);
}

TEST(RefString, CreateAndSetTreatFlagsAndOldPayloadAsDocumented) {
    ZVRValue value;
    ZVCreateString(&value, "old");
    value.flags = RVFLAG_WRITABLE;
    ZVCreateString(&value, "new");  // releases "old", flags cleared
    EXPECT_EQ(value.flags, 0u);
    EXPECT_EQ(Text(value), "new");

    RValue cell;
    cell.val64 = 0;
    cell.flags = 7;
    cell.kind = VALUE_UNDEFINED;
    ZVSetString(&cell, "kept flags");
    EXPECT_EQ(cell.flags, 7u);
    EXPECT_EQ(cell.Kind(), VALUE_STRING);
    EXPECT_EQ(Text(cell), "kept flags");
    FREE_RValue(&cell);
}

TEST(RefString, NullAndEmptyTexts) {
    ZVRValue none;
    ZVCreateString(&none, static_cast<const char*>(nullptr));
    EXPECT_EQ(none.Kind(), VALUE_STRING);
    EXPECT_EQ(RefString_Text(none.pRefString), nullptr);
    EXPECT_EQ(none.pRefString->m_length, 0);

    ZVRValue empty;
    ZVCreateString(&empty, "");
    ASSERT_NE(RefString_Text(empty.pRefString), nullptr);  // owned, freed with the holder
    EXPECT_EQ(empty.pRefString->m_length, 0);
    EXPECT_FALSE(empty.pRefString->IsConstant());
}

// A string made from a text keeps its copy in one block with its holder; a string that takes over
// a text made apart keeps it apart and frees it apart, even where the allocator gives the holder
// the cell right before that text (cells of one size freed in address order come back from the
// top down).
TEST(RefString, HoldersCarryTheirCopiesAndKeepTakenTextsApart) {
    auto carried = [](const RValue& value) {
        return value.pRefString->m_text == reinterpret_cast<const char*>(value.pRefString + 1);
    };
    ZVRValue source;
    ZVCreateString(&source, "source");
    struct Case {
        const char* what;
        void (*make)(ZVRValue& value, const ZVRValue& source);
        std::string text;
        bool carried;
    };
    const Case cases[] = {
        {"a copy of a text", [](ZVRValue& v, const ZVRValue&) { ZVCreateString(&v, "abc"); }, "abc", true},
        {"a copy of some bytes", [](ZVRValue& v, const ZVRValue&) { ZVCreateString(&v, "abcdef", 4); },
         "abcd", true},
        {"no bytes", [](ZVRValue& v, const ZVRValue&) { ZVCreateString(&v, nullptr, 0); }, "", true},
        {"a copy of a holder", [](ZVRValue& v, const ZVRValue& s) { ZVCreateString(&v, s.pRefString); },
         "source", true},
        {"two texts joined", [](ZVRValue& v, const ZVRValue&) { ZVCreateJoinedString(&v, "ab", "cd"); },
         "abcd", true},
        {"a text taken over",
         [](ZVRValue& v, const ZVRValue&) { ZVCreateStringTaking(&v, ZVStrDup("taken"), 5); }, "taken",
         false},
    };
    for (const Case& c : cases) {
        ZVRValue value;
        c.make(value, source);
        ASSERT_EQ(value.Kind(), VALUE_STRING) << c.what;
        EXPECT_EQ(Text(value), c.text) << c.what;
        EXPECT_EQ(value.pRefString->Length(), static_cast<int32_t>(c.text.size())) << c.what;
        EXPECT_EQ(carried(value), c.carried) << c.what;
    }

    std::vector<void*> cells;
    for (int i = 0; i < 64; ++i) cells.push_back(ZVAlloc(16));
    std::sort(cells.begin(), cells.end());
    for (void* cell : cells) ZVFree(cell);
    std::vector<ZVRValue> taken(32);
    for (ZVRValue& value : taken) {
        char* text = static_cast<char*>(ZVAlloc(16));
        strcpy(text, "taken");
        ZVCreateStringTaking(&value, text, 5);
        EXPECT_FALSE(carried(value));
        EXPECT_EQ(Text(value), "taken");
    }
    taken.clear();  // each text and each holder freed on its own
}

// A string of every kind of holder: owned, empty, without text, constant, in a block, a copy of
// the first bytes of a text, multi-byte.
std::vector<ZVRValue> HolderKinds(ZVStringBlock& block) {
    static const char constant[] = "constant";
    std::vector<ZVRValue> kinds(7);
    ZVCreateString(&kinds[0], "ab");
    ZVCreateString(&kinds[1], "");
    ZVCreateString(&kinds[2], static_cast<const char*>(nullptr));
    ZVConstString(&kinds[3], constant);
    block.Make(&kinds[4], "in a block", 10);
    ZVCreateString(&kinds[5], "abcdef", 4);
    ZVCreateString(&kinds[6], "\xF0\x9D\x91\x93#");
    return kinds;
}

// The join of two holders (the `+` of two strings) reads their lengths instead of measuring
// their texts: for every kind of holder on either side (owned, empty, without text, constant, in a
// block, a copy of the first bytes of a text, multi-byte) it gives what the join of the two texts gives.
TEST(RefString, JoinedHoldersGiveWhatTheirTextsJoinedGive) {
    ZVStringBlock block(1, 16);
    const std::vector<ZVRValue> sides = HolderKinds(block);
    for (size_t i = 0; i < sides.size(); ++i) {
        for (size_t j = 0; j < sides.size(); ++j) {
            SCOPED_TRACE(std::to_string(i) + " + " + std::to_string(j));
            ZVRValue byTexts, byHolders;
            ZVCreateJoinedString(&byTexts, RefString_Text(sides[i].pRefString),
                                 RefString_Text(sides[j].pRefString));
            ZVCreateJoinedString(&byHolders, sides[i].pRefString, sides[j].pRefString);
            ASSERT_EQ(byHolders.Kind(), VALUE_STRING);
            EXPECT_EQ(Text(byHolders), Text(byTexts));
            EXPECT_EQ(byHolders.pRefString->m_length, byTexts.pRefString->m_length);
            ZVRValue sum(sides[i]);
            sum += sides[j];
            EXPECT_EQ(Text(sum), Text(byTexts));
        }
    }
}

// Strings joined at once give what `+` after `+` gives: for every three kinds of holder in a row
// (a text missing only when all are), and for a join longer than the joiner's own room.
TEST(RefString, StringsJoinedAtOnceGiveWhatPlusAfterPlusGives) {
    ZVStringBlock block(1, 16);
    const std::vector<ZVRValue> sides = HolderKinds(block);
    auto check = [](const std::vector<const RValue*>& strings) {
        ZVRValue chained(static_cast<const ZVRValue&>(*strings[0]));
        for (size_t i = 1; i < strings.size(); ++i) chained += static_cast<const ZVRValue&>(*strings[i]);
        ZVRValue joined;
        ZVCreateJoinedStrings(&joined, strings.data(), strings.size());
        ASSERT_EQ(joined.Kind(), VALUE_STRING);
        EXPECT_EQ(RefString_Text(joined.pRefString) == nullptr,
                  RefString_Text(chained.pRefString) == nullptr);
        EXPECT_EQ(Text(joined), Text(chained));
        EXPECT_EQ(joined.pRefString->m_length, chained.pRefString->m_length);
    };
    for (size_t i = 0; i < sides.size(); ++i) {
        for (size_t j = 0; j < sides.size(); ++j) {
            for (size_t k = 0; k < sides.size(); ++k) {
                SCOPED_TRACE(std::to_string(i) + " + " + std::to_string(j) + " + " + std::to_string(k));
                check({&sides[i], &sides[j], &sides[k]});
            }
        }
    }
    std::vector<const RValue*> many;
    for (int i = 0; i < 40; ++i) many.push_back(&sides[i % sides.size()]);
    check(many);
}

// A string is written over in place only where no other value can see it: held by that value
// alone, owning its text in its holder's block, and no shorter than the new text.
TEST(RefString, OnlyAStringNoOtherValueSeesIsWrittenOver) {
    ZVRValue alone, shared, constant, apart, borrowed, number(3.0);
    ZVCreateString(&alone, "twelve bytes");
    ZVCreateString(&shared, "twelve bytes");
    ZVRValue sharer(shared);
    ZVConstString(&constant, "twelve bytes");
    char* text = static_cast<char*>(ZVAlloc(13));
    memcpy(text, "twelve bytes", 13);
    ZVCreateStringTaking(&apart, text, 12);
    {
        ZVStringBlock block(1, 16);
        block.Make(&borrowed, "twelve bytes", 12);
    }
    EXPECT_EQ(ZVStringRoomInPlace(&alone, 13), nullptr) << "longer than the text it holds";
    for (ZVRValue* refused : {&shared, &constant, &apart, &borrowed, &number})
        EXPECT_EQ(ZVStringRoomInPlace(refused, 4), nullptr);
    char* room = ZVStringRoomInPlace(&alone, 12);
    ASSERT_EQ(room, RefString_Text(alone.pRefString));
    memcpy(room, "four", 4);
    ZVEndStringInPlace(&alone, 4);
    EXPECT_EQ(Text(alone), "four");
    EXPECT_EQ(alone.pRefString->Length(), 4);
    EXPECT_EQ(ZVStringRoomInPlace(&alone, 5), nullptr) << "the room is what the text now holds";
    EXPECT_EQ(Text(sharer), "twelve bytes");
}

// Strings of a block share one allocation: whatever order their values, their copies and the
// maker go in, each text stays readable while anything holds it, and the block is freed once
// (the sanitizer reports a read after the free, a second free or a leak).
TEST(RefStringBlock, TextsLiveAsLongAsAnythingHoldsThem) {
    const std::vector<std::string> texts = {"first", "", "third text", "\xF0\x9D\x91\x93 quote"};
    enum class Order { kMakerFirst, kMakerLast, kValuesBackwards };
    for (Order order : {Order::kMakerFirst, Order::kMakerLast, Order::kValuesBackwards}) {
        SCOPED_TRACE(static_cast<int>(order));
        std::vector<ZVRValue> values(texts.size());
        ZVRValue shared, owned;
        {
            ZVStringBlock block(texts.size(), 32);
            for (size_t i = 0; i < texts.size(); ++i) {
                block.Make(&values[i], texts[i].data(), texts[i].size());
                const RefString* holder = values[i].pRefString;
                EXPECT_TRUE(holder->IsBorrowed());
                EXPECT_FALSE(holder->IsConstant());
                EXPECT_EQ(holder->Length(), static_cast<int32_t>(texts[i].size()));
                EXPECT_EQ(Text(values[i]), texts[i]) << "zero-terminated";
            }
            shared = values[2];                            // the same holder, counted twice
            ZVCreateString(&owned, values[3].pRefString);  // a copy of the text, on its own
            EXPECT_FALSE(owned.pRefString->IsBorrowed());
            EXPECT_NE(owned.pRefString->m_text, values[3].pRefString->m_text);
            if (order == Order::kMakerLast) values.clear();
            if (order == Order::kValuesBackwards)
                while (!values.empty()) values.pop_back();
        }
        EXPECT_EQ(Text(shared), "third text");
        EXPECT_EQ(Text(owned), texts[3]);
        if (!values.empty()) {
            EXPECT_EQ(Text(values[0]), "first");
            values[0] = owned;  // one string of the block released while the others live
            EXPECT_EQ(Text(values[2]), "third text");
            values.clear();
        }
        EXPECT_EQ(Text(shared), "third text") << "the last string keeps the block";
        shared = ZVRValue();
        EXPECT_EQ(Text(owned), texts[3]);
    }
}

// A block hands out what was asked for; past that, or with nothing asked for, strings are
// ordinary ones. A value that already holds one of the block's strings is released first.
TEST(RefStringBlock, StringsPastItsRoomAreOrdinary) {
    struct Case {
        size_t count, textBytes;
        int borrowed;  // of the three strings made
    };
    const Case cases[] = {{3, 9, 3}, {2, 9, 2}, {3, 0, 3}, {0, 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ZVStringBlock block(c.count, c.textBytes);
        std::vector<ZVRValue> values(3);
        int borrowed = 0;
        for (ZVRValue& value : values) {
            block.Make(&value, "abc", 3);
            EXPECT_EQ(Text(value), "abc");
            borrowed += value.pRefString->IsBorrowed() ? 1 : 0;
        }
        EXPECT_EQ(borrowed, c.borrowed);
        block.Make(&values[0], "again", 5);  // releases its own string of the block first
        EXPECT_EQ(Text(values[0]), "again");
    }
}

// The marks above a holder's length never come from a long text: lengths are cut below them.
TEST(RefStringBlock, LengthWordsStayBelowTheMarks) {
    struct Case {
        size_t length;
        int32_t word;
    };
    const Case cases[] = {{0, 0},
                          {5, 5},
                          {kMostStringLength, 0x3FFFFFFF},
                          {kMostStringLength + 1, 0x3FFFFFFF},
                          {size_t{0x80000000}, 0x3FFFFFFF},
                          {SIZE_MAX, 0x3FFFFFFF}};
    for (const Case& c : cases) {
        EXPECT_EQ(ZVStringLengthWord(c.length), c.word) << c.length;
        RefString constant{"x", 1, ZVStringLengthWord(c.length) | kConstantStringBit};
        EXPECT_TRUE(constant.IsConstant());
        EXPECT_FALSE(constant.IsBorrowed());
        EXPECT_EQ(constant.Length(), c.word);
    }
}

TEST(RefString, RawTexts) {
    char* copy = ZVStrDup("abc");
    EXPECT_STREQ(copy, "abc");
    ZVStrFree(copy);
    EXPECT_EQ(ZVStrDup(nullptr), nullptr);

    struct Case {
        const char* a;
        const char* b;
        const char* expected;
    };
    const Case cases[] = {{"ab", "cd", "abcd"},
                          {nullptr, "cd", "cd"},
                          {"ab", nullptr, "ab"},
                          {"", "", ""},
                          {nullptr, nullptr, nullptr}};
    for (const Case& c : cases) {
        char* joined = ZVVQL_AddString(c.a, c.b);
        if (c.expected == nullptr) {
            EXPECT_EQ(joined, nullptr);
        } else {
            EXPECT_STREQ(joined, c.expected);
        }
        ZVFree(joined);
    }

    const char noZero[5] = {'a', 'b', 'c', 'd', 'e'};
    EXPECT_EQ(ZVstrnlen(noZero, 5), 5u);
    EXPECT_EQ(ZVstrnlen("ab\0cd", 5), 2u);
    EXPECT_EQ(ZVstrnlen("", 0), 0u);

    void* block = ZVAlloc(8);
    block = ZVRealloc(block, 64);
    ASSERT_NE(block, nullptr);
    ZVFree(block);
}

// The value lock is recursive: a release while it is held (as the error window holds it) works.
TEST(RefString, AFinalReleaseWhileTheValueLockIsHeldWorks) {
    ZVRValue value;
    LOCK_RVALUE_MUTEX();
    ZVCreateString(&value, "y");
    FREE_RValue(&value);
    UNLOCK_RVALUE_MUTEX();
}

// Release and copy of the counted kinds.
class OwnedProbe : public RValueOwnedObject {
public:
    explicit OwnedProbe(bool* deleted) : m_deleted(deleted) {}
    ~OwnedProbe() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

TEST(RValueCopy, ArraysCountReferencesAndTakeAnOwner) {
    g_ScriptArray.currentArrayOwner = 0;
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    array->SetLength(1);
    RValue first;
    first.pRefArray = array;
    first.flags = 0;
    first.kind = VALUE_ARRAY;

    g_ScriptArray.currentArrayOwner = 5;
    RValue second;
    RValue_SetUndefined(&second);
    COPY_RValue(&second, &first);
    EXPECT_EQ(array->m_refCount, 2);
    EXPECT_EQ(array->m_Owner, 5);

    g_ScriptArray.currentArrayOwner = 9;
    COPY_RValue(&second, &second);  // onto itself: nothing changes
    EXPECT_EQ(array->m_refCount, 2);
    FREE_RValue(&second);
    EXPECT_EQ(array->m_refCount, 1);
    EXPECT_EQ(array->m_Owner, 5);  // an owner, once given, is kept
    FREE_RValue(&first);
    EXPECT_EQ(array->m_refCount, 0);

    RefDynamicArrayOfRValue* ownerless = ARRAY_RefAlloc();
    RValue third;
    third.pRefArray = ownerless;
    third.flags = 0;
    third.kind = VALUE_ARRAY;
    FREE_RValue(&third);
    EXPECT_EQ(ownerless->m_Owner, 9);  // released without an owner: takes the current one
    g_ScriptArray.currentArrayOwner = 0;
}

TEST(RValueCopy, CopyReplacesAndKeepsFlags) {
    ZVRValue text;
    ZVCreateString(&text, "text");
    text.flags = 7;
    RValue cell;
    RValue_SetUndefined(&cell);
    ZVCreateString(&cell, "old");
    RefString* old = cell.pRefString;
    old->inc();  // keep the old holder alive to see its count drop
    COPY_RValue(&cell, &text);
    EXPECT_EQ(old->m_refCount, 1);
    old->dec();
    EXPECT_EQ(cell.pRefString, text.pRefString);
    EXPECT_EQ(cell.flags, 7u);
    EXPECT_EQ(text.pRefString->m_refCount, 2);
    FREE_RValue(&cell);
}

TEST(RValueCopy, OwnedPointerIsDeletedOnRelease) {
    bool deleted = false;
    RValue value;
    value.ptr = static_cast<RValueOwnedObject*>(new OwnedProbe(&deleted));
    value.flags = RVFLAG_OWNED;
    value.kind = VALUE_PTR;
    FREE_RValue(&value);  // pointers are not a counted kind: the plain release leaves them
    EXPECT_FALSE(deleted);
    FREE_RValue__Pre(&value);
    EXPECT_TRUE(deleted);

    bool untouched = false;
    OwnedProbe borrowed(&untouched);
    RValue plain;
    plain.ptr = static_cast<RValueOwnedObject*>(&borrowed);
    plain.flags = 0;
    plain.kind = VALUE_PTR;
    FREE_RValue__Pre(&plain);
    EXPECT_FALSE(untouched);
}

}  // namespace
