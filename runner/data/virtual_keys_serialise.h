// The virtual-key table in the game-state buffer (saved and restored with the game); see
// virtual_keys_serialise.cpp for the form.
#pragma once

class IBuffer;

void VirtualKeys_Serialise(IBuffer* buffer);
// False (the table unchanged) for a wrong marker or a damaged form; with apply false the form is
// only read and checked.
bool VirtualKeys_DeSerialise(IBuffer* buffer, bool apply = true);
