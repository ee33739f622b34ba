// The managed instances of a rollback game: the instances of objects marked managed, which alone
// make up the simulated state. Saving writes the live ones (managed, neither destroyed nor
// provisionally destroyed) of the current room into the snapshot, beside a list of their ids;
// loading destroys those made after the saved frame (their Clean Up runs, their Destroy does not),
// brings back those destroyed after it, fills every saved one from its record, rebuilds one that
// no longer exists, and puts each back on its saved layer. Instances that are not managed are
// neither saved nor touched.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runner/run/rollback_bytes.h"

class CInstance;

namespace Rollback {

class InstanceDeserializingContext;

// The live managed instances of the current room, in the order of the room's active list.
std::vector<CInstance*> CollectManagedInstances();

// The id list kept beside a snapshot: int32 n, then the n ids in record order, in a memory-manager
// block.
struct InstanceIdList {
    struct Free {
        void operator()(uint8_t* block) const;
    };
    std::unique_ptr<uint8_t, Free> bytes;
    int32_t length = 0;
};

// Writes the instance section (int32 n, n records) and makes the id list.
bool SaveManagedInstances(SnapshotWriter& out, InstanceIdList& ids, int32_t& count);
// Restores the instance section at the reader's position, the frame it was saved at being the
// current rollback frame.
bool LoadManagedInstances(SnapshotReader& in, const uint8_t* idList, int32_t idListLength);
// A new instance with the id, filled from the next record and put into the room; null when the
// record cannot be read.
CInstance* ResurrectManagedInstance(int32_t id, SnapshotReader& in, InstanceDeserializingContext& context);
// Moves an instance back to the layer its record named.
void RestoreInstanceLayer(CInstance* instance);

// Reads an instance section into new instances that belong to no room and no object list (for
// reports); DisposeDetachedInstances lets them go.
bool DeserializeInstances(SnapshotReader& in, std::vector<CInstance*>& instances);
void DisposeDetachedInstances(std::vector<CInstance*>& instances);

}  // namespace Rollback
