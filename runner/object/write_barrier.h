// The write barrier: every store of a struct or array into a value reports its container.
#pragma once

class ZVObjectBase;

void DeterminePotentialRoot(ZVObjectBase* container, ZVObjectBase* object);

// The object whose values are being written (the top of the context stack), or null.
ZVObjectBase* GetContextStackTop();
