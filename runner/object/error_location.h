// The first text of an error report: where the error happened, by the kind of code running.
#pragma once

#include <cstddef>

// An object event names its event and object, a timeline moment its time line, room code its
// room, a shader compilation its shader; then the message. Writes at most size bytes.
void FormatErrorLocation(char* out, size_t size, const char* message, int actionNumber);
