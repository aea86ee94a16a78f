// The tests' stand-in opengl32.dll: its generated thunks and their slots.
#pragma once

// One exported function of opengl32.dll and the slot its thunk jumps through.
struct ProxySlot {
    const char* name;
    void** slot;
};

extern const ProxySlot kProxySlots[];
extern const int kProxySlotCount;
