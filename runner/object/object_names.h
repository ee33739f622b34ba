// Names of object definitions, used in error reports.
#pragma once

const char* Object_Name(int index);
