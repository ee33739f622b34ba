// Maps made by the thousand from one fixed list of keys (the maps of networking events, one an
// event). A map of a layout that is destroyed while its pairs still stand as they were laid out
// is kept with its keys in place and its values released; the layout's next map is that map with
// only its values set. A kept map lists the same pairs in the same order as a map built anew, and
// takes a new serial as a new map does.
//
// "As laid out" means: exactly the layout's keys, each still the layout's own key string, listed
// in the order a new map lists them; no keyed index and no collector proxy; and no value that
// names a nested map or list or holds a collected object (destroying such a map does more than
// free memory). Any other map of the layout is destroyed as every map is.
//
// Everything here runs under the data-structure lock.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "runner/core/rvalue.h"

class CDS_Map;
struct MapStore;

// A constant key string with its CDS_Map::KeyHash, made once.
struct DsLayoutKey {
    RValue text;
    uint32_t hash;
};

class DsMapLayout {
public:
    static constexpr int32_t kMostKeys = 8;
    static constexpr int32_t kMostKept = 64;

    // The keys in the order they are added (they outlive the layout), and the map's shape: its
    // bucket count and the pairs its first block has room for. A layout outlives the maps made of
    // it (the networking layouts live for the whole run).
    DsMapLayout(std::initializer_list<const DsLayoutKey*> keys, int32_t buckets, int32_t pairs);
    DsMapLayout(const DsMapLayout&) = delete;
    DsMapLayout& operator=(const DsMapLayout&) = delete;

    // A map, not yet registered, of the keys with `values[i]` for key i: numbers, other plain
    // values or strings (as CDS_Map::AddNew stores them); a kept map when there is one.
    CDS_Map* Make(const RValue* values);
    // Takes back a map being destroyed when it is of a layout and stands as laid out (its handle
    // is then the caller's to release); false, with the map untouched, otherwise.
    static bool Keep(CDS_Map* map);
    // Destroys the kept maps (networking ends).
    void FreeKept();
    int32_t KeptCount() const { return m_keptCount; }

private:
    struct Kept {
        CDS_Map* map;
        MapStore* stores[kMostKeys];  // the pair of each key, in key order
    };
    bool KeepMap(CDS_Map* map);
    void LearnListing(const CDS_Map* map);

    const DsLayoutKey* m_keys[kMostKeys] = {};
    int32_t m_keyCount = 0;
    int32_t m_buckets;
    int32_t m_pairs;
    // Which key a new map lists at each place (learnt from the first map made).
    int32_t m_listed[kMostKeys] = {};
    bool m_listingKnown = false;
    Kept m_kept[kMostKept] = {};
    int32_t m_keptCount = 0;
    // Serials for kept maps, taken a block at a time (one atomic step of the shared counter).
    static constexpr uint64_t kSerialBlock = 64;
    uint64_t m_nextSerial = 0;
    uint64_t m_serialsLeft = 0;
};
