// Names of object definitions, used in error reports: "<undefined>" for an index without one
// (object_definition.h has the rest of the object registry).
#pragma once

const char* Object_Name(int index);
