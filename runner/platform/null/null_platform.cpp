/*
 * Puts the engine's platform hook tables back to their default values, dropping hooks set earlier,
 * and supplies a window opener that refuses with a reason.
 */
#include "runner/platform/null/null_platform.h"

#include <string>

#include "runner/platform/audio_output.h"
#include "runner/platform/file_dialogs.h"
#include "runner/platform/gamepad_backend.h"
#include "runner/platform/gamepad_mapping.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/window_services.h"

namespace {
bool OpenNothing(std::string* reason) {
    *reason = "the null platform has no window";
    return false;
}
}  // namespace

void Null_InstallPlatform() {
    g_WindowBackend = WindowBackend{};
    g_WindowBackend.open = OpenNothing;
    // Only these two members of the view are cleared; the other tables are replaced whole.
    g_GraphicsView.createOpenGLContext = nullptr;
    g_GraphicsView.graphicsReset = nullptr;
    g_PlatformAudio = PlatformAudioHooks{};
    g_GamepadBackend = GamepadBackend{};
    g_GamepadMappingHooks = GamepadMappingHooks{};
    g_ClipboardHooks = ClipboardHooks{};
}
