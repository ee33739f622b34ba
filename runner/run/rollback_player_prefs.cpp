// Player preferences: one script value in the snapshot's value encoding, at most 800 bytes. What
// another peer sent is decoded by the snapshot reader in peer mode: every count, length, index
// and kind checked against the bytes, no method or pointer taken.
#include <cstring>

#include "runner/platform/console.h"
#include "runner/run/rollback_runtime.h"
#include "runner/run/rollback_snapshot.h"

namespace Rollback {

PlayerPref::PlayerPref(const RValue& value) {
    SnapshotWriter out;
    InstanceSerializingContext context({});
    context.SerializeRValue(out, nullptr, value, 0);
    size = static_cast<int32_t>(out.Position());
    set = out.Position() <= sizeof(data);
    if (set) memcpy(data, out.Data(), out.Position());
}

PlayerPref::PlayerPref(const uint8_t* bytes, int32_t length) {
    if (bytes == nullptr || length < 0 || length > kMaxPlayerPrefs) {
        dbg_csol->Output("Rollback: player preferences of %d bytes refused.\n", length);
        return;
    }
    size = length;
    set = true;
    if (length > 0) memcpy(data, bytes, static_cast<size_t>(length));
}

void PlayerPref::ToRValue(RValue& result) const {
    FREE_RValue(&result);
    RValue_SetUndefined(&result);
    if (!set) return;
    SnapshotReader in(data, static_cast<size_t>(size));
    InstanceDeserializingContext context;
    context.SetPeerMode(true);
    if (!context.DeserializeRValue(in, nullptr, nullptr, &result, 0)) {
        FREE_RValue(&result);
        RValue_SetUndefined(&result);
    }
}

}  // namespace Rollback
