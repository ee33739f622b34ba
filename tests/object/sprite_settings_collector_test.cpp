// A sprite's nine-slice settings under the collector: kept alive by the sprite's proxy while
// attached (also when the settings are younger than the proxy), left to the collector once
// detached or the sprite cleared, and kept by scripts that still hold them.
#include <gtest/gtest.h>

#include "runner/core/garbage_collector.h"
#include "runner/core/gc_generations.h"
#include "runner/core/gc_object_container.h"
#include "runner/core/global_objects.h"
#include "runner/sprite/sprite_table.h"
#include "tests/support/collector_runtime.h"
#include "tests/support/scoped_value.h"

namespace {

class SpriteSettingsCollectorTest : public CollectorTest {
protected:
    void SetUp() override {
        CollectorTest::SetUp();
        Sprite_Init();
    }
    void TearDown() override {
        Sprite_Init();
        CollectorTest::TearDown();
    }
    static CSprite* NewSprite() {
        auto* sprite = new CSprite();
        sprite->m_index = Sprite_Add(sprite, "spr_sliced");
        return sprite;
    }
};

TEST_F(SpriteSettingsCollectorTest, AttachedSettingsLiveAndLetGoOnesAreCollected) {
    CSprite* sprite = NewSprite();
    auto* attached = new CNineSliceData();
    sprite->Set_NineSliceData(attached);
    auto* orphan = new CNineSliceData();
    CWeakRef* watchAttached = Watch(attached);
    CWeakRef* watchOrphan = Watch(orphan);
    ASSERT_NE(sprite->m_gcProxy, nullptr);
    EXPECT_TRUE(g_GlobalObjects.container->Contains(sprite->m_gcProxy));
    EXPECT_TRUE(g_GlobalObjects.container->Contains(attached->m_pPrototype)) << "the class prototype is kept";

    DoFullGC();
    EXPECT_FALSE(Freed(watchAttached)) << "reached through the sprite's proxy";
    EXPECT_TRUE(Freed(watchOrphan));

    // A script still holds the settings the sprite lets go of.
    Store(g_GlobalObjects.global, "kept", attached);
    CWeakRef* watchProxy = Watch(sprite->m_gcProxy);
    sprite->Set_NineSliceData(nullptr);
    EXPECT_EQ(sprite->m_gcProxy, nullptr);
    DoFullGC();
    EXPECT_FALSE(Freed(watchAttached));
    EXPECT_TRUE(Freed(watchProxy)) << "the detached proxy is collected";
    StoreNumber(g_GlobalObjects.global, "kept", 0);
    DoFullGC();
    EXPECT_TRUE(Freed(watchAttached));

    // Clearing the sprite leaves its settings to the collector.
    auto* cleared = new CNineSliceData();
    sprite->Set_NineSliceData(cleared);
    CWeakRef* watchCleared = Watch(cleared);
    sprite->Clear();
    EXPECT_EQ(sprite->m_nineSlice, nullptr);
    DoFullGC();
    EXPECT_TRUE(Freed(watchCleared));
    EXPECT_TRUE(SlotsConsistent());
}

// The proxy, made in the oldest generation, is named to the write barrier when it takes younger
// settings: a collection of generation 0 keeps them without tracing the proxy.
TEST_F(SpriteSettingsCollectorTest, YoungSettingsOnAnOldProxySurviveAYoungCollection) {
    CSprite* sprite = NewSprite();
    {
        ScopedValue<int32_t> oldest(g_GC.newObjectGen, GC_GENERATIONS - 1);
        sprite->Set_NineSliceData(new CNineSliceData());
    }
    ASSERT_EQ(sprite->m_gcProxy->m_gcGeneration, GC_GENERATIONS - 1);
    auto* young = new CNineSliceData();
    sprite->Set_NineSliceData(young);
    CWeakRef* watch = Watch(young);
    DoGenerationalGC(0);
    EXPECT_FALSE(Freed(watch));
    EXPECT_EQ(sprite->m_nineSlice, young);
}

TEST_F(SpriteSettingsCollectorTest, APrototypeTheGlobalObjectsNoLongerKeepIsMadeAnew) {
    auto* first = new CNineSliceData();
    ZVObjectBase* dropped = first->m_pPrototype;
    g_GlobalObjects.container->RemoveObject(dropped);
    auto* second = new CNineSliceData();
    EXPECT_NE(second->m_pPrototype, dropped);
    EXPECT_TRUE(g_GlobalObjects.container->Contains(second->m_pPrototype));
    EXPECT_STREQ(second->m_pPrototype->m_className, "NineSlicePrototype");
}

}  // namespace
