#include "runner/data/ds_map_layout.h"

#include "runner/data/ds_map.h"
#include "runner/data/ds_registry.h"

namespace {

// A value whose release is all that destroying its map does to it.
bool FreedWithItsMap(const RValue& value) {
    if ((value.kind & DS_MARKS) != 0) return false;
    return DS_IsPlain(value) || value.Kind() == VALUE_STRING;
}

}  // namespace

DsMapLayout::DsMapLayout(std::initializer_list<const DsLayoutKey*> keys, int32_t buckets, int32_t pairs)
    : m_buckets(buckets), m_pairs(pairs) {
    for (const DsLayoutKey* key : keys) {
        if (m_keyCount < kMostKeys) m_keys[m_keyCount++] = key;
    }
}

CDS_Map* DsMapLayout::Make(const RValue* values) {
    if (m_keptCount == 0) {
        auto* map = new CDS_Map(m_buckets, m_pairs);
        for (int32_t i = 0; i < m_keyCount; ++i) map->AddNew(&m_keys[i]->text, m_keys[i]->hash, &values[i]);
        map->m_pLayout = this;
        if (!m_listingKnown) LearnListing(map);
        return map;
    }
    Kept& kept = m_kept[--m_keptCount];
    CDS_Map* map = kept.map;
    if (m_serialsLeft == 0) {
        m_nextSerial = CDS_Map::TakeSerials(kSerialBlock);
        m_serialsLeft = kSerialBlock;
    }
    map->Renew(m_nextSerial++);
    --m_serialsLeft;
    // The values were released when the map was kept: each cell holds nothing counted.
    for (int32_t i = 0; i < m_keyCount; ++i)
        DS_InitValue(map->m_pProxy, DS_KIND_MAP, map, &kept.stores[i]->m_Value, &values[i]);
    return map;
}

void DsMapLayout::LearnListing(const CDS_Map* map) {
    if (map->Size() != m_keyCount) return;  // a pair could not be made: learn from a later map
    int32_t at = 0;
    map->ForEach([&](const MapStore* store) {
        for (int32_t key = 0; key < m_keyCount; ++key) {
            if (store->m_Key.pRefString == m_keys[key]->text.pRefString) m_listed[at] = key;
        }
        ++at;
    });
    m_listingKnown = true;
}

bool DsMapLayout::Keep(CDS_Map* map) {
    return map->m_pLayout != nullptr && map->m_pLayout->KeepMap(map);
}

bool DsMapLayout::KeepMap(CDS_Map* map) {
    if (!m_listingKnown || m_keptCount == kMostKept || map->Size() != m_keyCount || map->Indexed() ||
        map->m_pProxy != nullptr)
        return false;
    Kept& kept = m_kept[m_keptCount];
    kept.map = map;
    bool laidOut = true;
    int32_t at = 0;
    // The map holds exactly as many pairs as the layout has keys: `at` stays below the count.
    map->ForEach([&](MapStore* store) {
        const DsLayoutKey* key = m_keys[m_listed[at]];
        laidOut = laidOut && store->m_Key.kind == key->text.kind &&
                  store->m_Key.pRefString == key->text.pRefString && FreedWithItsMap(store->m_Value);
        kept.stores[m_listed[at]] = store;
        ++at;
    });
    if (!laidOut) return false;
    for (int32_t i = 0; i < m_keyCount; ++i) DS_ReleaseCell(&kept.stores[i]->m_Value, VALUE_UNDEFINED);
    ++m_keptCount;
    return true;
}

void DsMapLayout::FreeKept() {
    while (m_keptCount > 0) delete m_kept[--m_keptCount].map;
}
