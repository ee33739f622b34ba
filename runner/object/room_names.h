// Names of rooms, used in error reports.
#pragma once

const char* Room_Name(int index);
