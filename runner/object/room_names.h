// Names of rooms, used in error reports.
#pragma once

// The name when the room exists, else "<undefined>".
const char* Room_Name(int index);
