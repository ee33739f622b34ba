/*
 * Writes the heading and message of an error report into the caller's buffer, choosing the wording
 * by the event type in g_RunningEvent. A text that does not fit is cut at size - 1 characters and
 * still ends with a zero, provided size is not 0.
 */
#include "runner/object/error_location.h"

#include <cstdio>

#include "runner/core/runner_state.h"
#include "runner/object/event_names.h"
#include "runner/object/object_definition.h"
#include "runner/object/room_names.h"
#include "runner/object/timeline.h"
#include "runner/render/shader_errors.h"

void FormatErrorLocation(char* out, size_t size, const char* message, int actionNumber) {
    switch (g_RunningEvent.eventType) {
        case EVENT_TIMELINE:
            // For a time line, objectIndex holds the time line's index and eventNumber the time
            // step.
            snprintf(out, size, "ERROR in\naction number %d\nat time step%d\nof time line %s:\n\n\n%s",
                     actionNumber, g_RunningEvent.eventNumber, TimeLine_Name(g_RunningEvent.objectIndex),
                     message);
            break;
        case EVENT_SHADER_COMPILE:
            // A set shaderVorP selects the fragment wording. A null name is replaced by an empty
            // text because %s must not be given null.
            snprintf(out, size, "%s%s\n\n\n%s\n",
                     g_ShaderErrors.shaderVorP ? "FATAL ERROR in Fragment Shader compilation\n\nShaderName: "
                                               : "FATAL ERROR in Vertex Shader compilation\n\nShaderName: ",
                     g_ShaderErrors.shaderErrorName ? g_ShaderErrors.shaderErrorName : "", message);
            break;
        case EVENT_ROOM_CREATION:
            snprintf(out, size, "FATAL ERROR in Room Creation Code for room %s\n\n\n%s\n",
                     Room_Name(g_RunnerState.currentRoom), message);
            break;
        default:
            // Get_Event_Name may return a shared buffer that its next call overwrites; the text is
            // copied into out straight away.
            snprintf(out, size, "ERROR in\naction number %d\nof %s\nfor object %s:\n\n\n%s", actionNumber,
                     Get_Event_Name(g_RunningEvent.eventType, g_RunningEvent.eventNumber),
                     Object_Name(g_RunningEvent.objectIndex), message);
            break;
    }
}
