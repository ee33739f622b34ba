// The operating-system builtins (queries, device input, the GUI layer's size, URLs, cloud saves,
// encodings and digests, analytics, the application surface switches, input recording, video),
// the names of other platforms that answer a fixed value here, and the Windows-store names.
#include "runner/builtins/zorvo_builtins.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runner/audio/video_playback.h"
#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/builtins/ds_builtins.h"
#include "runner/builtins/input_builtins.h"
#include "runner/builtins/platform_stub_names.h"
#include "runner/builtins/store_stub_names.h"
#include "runner/builtins/vertex_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/function_calls.h"
#include "runner/core/js_builtins.h"
#include "runner/core/js_function.h"
#include "runner/core/ref_string.h"
#include "runner/core/run_globals.h"
#include "runner/core/script_array.h"
#include "runner/core/utf8.h"
#include "runner/data/async_requests.h"
#include "runner/data/base64.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/save_area_files.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/room_views.h"
#include "runner/platform/console.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/input_state.h"
#include "runner/platform/md5.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/os_queries.h"
#include "runner/platform/runner_options.h"
#include "runner/platform/sha1.h"
#include "runner/platform/timing.h"
#include "runner/render/gui_view.h"
#include "runner/render/surface_table.h"
#include "runner/render/window_views.h"

// Answers calls from game scripts: a builtin takes its arguments from args, passes the work to the
// platform, input, file, digest or video layer where one is needed, and writes its answer into
// result. InitZorvoFunctions registers the working builtins and the fixed-answer names, and
// InitMetroFunctions adds the store names. Settings and state live in globals: g_PlatformBuiltins
// has the pause flags and the DPI callbacks, while g_Gui and g_GuiSpace have the GUI layer's
// settings. UpdateZorvoFunctions turns a raised pause into the paused flag that os_is_paused
// reports.
PlatformBuiltinState g_PlatformBuiltins;

namespace {

// The parameter list that lets a function go into the registry as a TRoutine. VideoValue spells
// the same list out by hand, so a change here has to be made there too.
#define ZV_OS_BUILTIN(name) \
    void name(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args)

// This is 2 to the power 31, which a float holds exactly, so the marker survives being stored and
// can be compared for equality. It leaves 0 and negative numbers free as real offsets.
constexpr float kOffsetNotSet = 2147483648.0f;

void SetText(RValue& result, const char* text) {
    // The null test sits here so that callers such as F_OsGetLanguage can pass a pointer straight
    // on without checking it.
    ZVCreateString(&result, text != nullptr ? text : "");
}
void SetArray(RValue& result, std::initializer_list<double> values) {
    // Whatever result held is released before its fields are overwritten; otherwise that reference
    // would be lost.
    FREE_RValue(&result);
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    // The result is already a valid array before it gets a length, so if SetLength fails the
    // script still receives an array, only without the values.
    result.pRefArray = array;
    result.flags = 0;
    result.kind = VALUE_ARRAY;
    if (!array->SetLength(static_cast<int32_t>(values.size()))) return;
    int32_t i = 0;
    for (double value : values) {
        // The slot is set to undefined first, then gets its number and its kind. The index moves
        // on in the last of the three statements, so that one has to stay last.
        RValue_SetUndefined(&array->m_Array[i]);
        array->m_Array[i].val = value;
        array->m_Array[i++].kind = VALUE_NUMBER;
    }
}

// -- stub families ------------------------------------------------------------------------------

ZV_OS_BUILTIN(F_Platform_Function_Not_Supported) {
    (void)self, (void)other, (void)argc, (void)args;
    // InitZorvoFunctions picks this stub for a platform name whose table result is not 0, and
    // F_StubFuncReal for one whose result is 0.
    SetReal(result, -1);
}
ZV_OS_BUILTIN(F_StubFuncReal) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, 0);
}
ZV_OS_BUILTIN(F_StubFuncString) {
    (void)self, (void)other, (void)argc, (void)args;
    SetText(result, "");
}
ZV_OS_BUILTIN(F_Zorvo_Win8_NULL) {
    (void)self, (void)other, (void)argc, (void)args;
    // The message is written on each call, not just the first, so a script that uses one of these
    // names every step keeps adding lines to the console.
    dbg_csol->Output("Windows8 functionality not supported\n");
    SetReal(result, 0);
}
ZV_OS_BUILTIN(F_Zorvo_WinUWP_NULL) {
    (void)self, (void)other, (void)argc, (void)args;
    dbg_csol->Output("Windows UWP functionality not supported\n");
    SetReal(result, 0);
}

// -- cloud --------------------------------------------------------------------------------------

bool CloudArguments(int argc, const RValue* args) {
    // On false the error has already been raised here, so the callers just return: no request is
    // made and result stays as it was.
    if (argc != 2) {
        ZVError("Illegal argument count");
        return false;
    }
    if (args[0].kind != VALUE_STRING && args[1].kind != VALUE_STRING) {
        ZVError("Illegal argument type");
        return false;
    }
    return true;
}
ZV_OS_BUILTIN(F_CloudStringSave) {
    (void)self, (void)other;
    if (!CloudArguments(argc, args)) return;
    // The id is read before the request is made; afterwards the counter may have moved on, and the
    // script could no longer match the reply to its call.
    SetReal(result, g_AsyncRequests.nextId);
    // The order is turned round: the script's second argument goes first and its first argument
    // second. F_CloudFileSave does the same, with the file's contents in place of the text.
    Cloud_String_Save(ZVGetString(args, 1), ZVGetString(args, 0), nullptr);
}
ZV_OS_BUILTIN(F_CloudFileSave) {
    (void)self, (void)other;
    if (!CloudArguments(argc, args)) return;
    const char* name = ZVGetString(args, 0);
    int64_t size = 0;
    // The save area is tried first, so a file the game has written takes the place of a bundled
    // one with the same name. A failed read in either place leaves null, which answers 0 and makes
    // no request.
    uint8_t* bytes = LoadSave::SaveFileExists(name) ? LoadSave::ReadSaveFile(name, &size)
                                                    : LoadSave::ReadBundleFile(name, &size);
    if (bytes == nullptr) {
        dbg_csol->Output("ERROR!!! :: Failed to open file: %s\n", name != nullptr ? name : "");
        SetReal(result, 0);
        return;
    }
    SetReal(result, g_AsyncRequests.nextId);
    Cloud_String_Save(ZVGetString(args, 1), reinterpret_cast<const char*>(bytes), nullptr);
    // The buffer from the read belongs to this function, so it is given back here, after the call
    // that uses it.
    MemoryManager::Free(bytes);
}
ZV_OS_BUILTIN(F_CloudSynchronise) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, g_AsyncRequests.nextId);
    Cloud_Synchronise(nullptr);
}

// -- URLs ---------------------------------------------------------------------------------------

ZV_OS_BUILTIN(F_UrlOpen) {
    (void)self, (void)other;
    // The answer is set before the checks, so each way out below, error or not, returns 0.
    SetReal(result, 0);
    // One routine serves url_open, url_open_ext and url_open_full, which is why one to three
    // arguments pass. Only the first is used.
    if (argc < 1 || (argc != 1 && argc != 2 && argc != 3)) {
        ZVError("Illegal argument count");
        return;
    }
    if (args[0].kind != VALUE_STRING) {
        ZVError("Illegal argument type");
        return;
    }
    std::string url = ZVGetString(args, 0);
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 1) {
        std::string path;
        if (LoadSave::SaveFileExists(url.c_str()) && LoadSave::SavePath(url.c_str(), path)) {
            url = "file:/" + path;
        } else if (LoadSave::BundleFileExists(url.c_str()) && LoadSave::BundlePath(url.c_str(), path)) {
            url = "file:/" + path;
        } else {
            ZVError(
                "Protocol missing from URL. Should start with http, https, mailto etc or reference a saved "
                "or "
                "included file.");
            return;
        }
    }
    // The compare covers six characters and ignores case, so "FILE:/" is turned away just like
    // "file:/".
    if (strncasecmp(url.c_str(), "file:/", 6) == 0) {
        ZVError("file URI protocol not support.");
        return;
    }
    OpenURL(url.c_str());
}
ZV_OS_BUILTIN(F_UrlGetDomain) {
    (void)self, (void)other, (void)argc, (void)args;
    SetText(result, "localhost");
}
ZV_OS_BUILTIN(F_ShopLeaveRating) {
    (void)self, (void)other, (void)argc, (void)args, (void)result;
}

// -- OS and platform ----------------------------------------------------------------------------

ZV_OS_BUILTIN(F_GetTimer) {
    (void)self, (void)other, (void)argc, (void)args;
    // Scripts get the count as a double, which keeps whole numbers exact up to 2 to the power 53.
    SetReal(result, static_cast<double>(Timing_Time()));
}
ZV_OS_BUILTIN(F_GetPlatform) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, 1);
}
ZV_OS_BUILTIN(F_GetDevice) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, -1);
}
ZV_OS_BUILTIN(F_GetCPUDetails) {
    (void)self, (void)other, (void)argc, (void)args;
    // Also registered as os_request_permission and os_check_permission, so a new answer here would
    // change those two names as well.
    SetReal(result, 0);
}
ZV_OS_BUILTIN(F_OsGetConfig) {
    (void)self, (void)other, (void)argc, (void)args;
    SetText(result, g_GameHeader.config != nullptr ? g_GameHeader.config : "Default");
}
ZV_OS_BUILTIN(F_OsGetInfo) {
    (void)self, (void)other, (void)argc, (void)args;
    // The entries come in groups of key, number and text, and the leading 3 is the number of
    // groups. Adding a key means raising that count too.
    int32_t map = CreateDsMap(3, "gl_vendor_string", 0.0, "", "gl_renderer_string", 0.0, "",
                              "gl_version_string", 0.0, "");
    char* udid = ZVUDID();
    // The id is copied before ZVStrFree gives the text back, because the lines below still need
    // it. A null id becomes an empty string.
    std::string id = udid != nullptr ? udid : "";
    ZVStrFree(udid);
    if (id.size() > 2047) id.resize(2047);
    // This exact text is the answer of a platform that has no id. The map then has no "udid" key
    // at all, so a script has to test for the key before reading it.
    if (id != "NOT YET SUPPORTED") AddToDsMap(map, "udid", id.c_str());
    AddToDsMap(map, "is64bit", 1.0);
    SetReal(result, map);
}
ZV_OS_BUILTIN(F_OsGetLanguage) {
    (void)self, (void)other, (void)argc, (void)args;
    SetText(result, GetLanguageString());
}
ZV_OS_BUILTIN(F_OsGetRegion) {
    (void)self, (void)other, (void)argc, (void)args;
    SetText(result, GetRegionString());
}
ZV_OS_BUILTIN(F_CodeIsCompiled) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, 1);
}
ZV_OS_BUILTIN(F_OsIsPaused) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, g_PlatformBuiltins.paused ? 1 : 0);
}
ZV_OS_BUILTIN(F_WindowHasFocus) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, 1);
}
ZV_OS_BUILTIN(F_OsIsNetworkConnected) {
    (void)self, (void)other;
    // Registered with a count of -1, so the routine checks argc itself and takes 1 when nothing is
    // passed. Values 0 to 2 are accepted: 0 passes false on, 1 and 2 both pass true, and 3 raises
    // the error and answers false.
    int32_t attempt = argc > 0 ? ZVGetInt32(args, 0) : 1;
    if (attempt < 0 || attempt > 2) {
        ZVError("os_is_network_connected called with unsupported attempt_connection parameter (%d)\n",
                attempt);
        SetBool(result, false);
        return;
    }
    SetBool(result, GetIsNetworkConnected(attempt != 0));
}
ZV_OS_BUILTIN(F_OsPowersaveEnable) {
    (void)self, (void)other, (void)argc, (void)result;
    ZVPowersaveEnable(ZVGetBool(args, 0));
}
ZV_OS_BUILTIN(F_OsLockOrientation) {
    (void)self, (void)other, (void)argc;
    // Only a number above 0 asks for the lock; 0 and negative numbers release it.
    ZVLockOrientation(ZVGetInt32(args, 0) > 0);
    SetReal(result, 0);
}
ZV_OS_BUILTIN(F_OsSetOrientationLock) {
    (void)self, (void)other, (void)argc;
    (void)ZVGetBool(args, 0);
    (void)ZVGetBool(args, 1);
    SetReal(result, 0);
}
ZV_OS_BUILTIN(F_AnalyticsEvent) {
    (void)self, (void)other, (void)argc, (void)result;
    ZVAnalyticsEvent(ZVGetString(args, 0));
}
ZV_OS_BUILTIN(F_AnalyticsEventExt) {
    (void)self, (void)other, (void)result;
    const char* name = argc > 0 ? ZVGetString(args, 0) : "";
    std::vector<const char*> pairs;
    // Pairs start at index 1, after the event name, and i + 1 must still be a valid index. With
    // argc 6 the loop reads 1 and 2, then 3 and 4, and leaves the unpaired argument 5 alone.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (args[i].kind != VALUE_STRING || args[i + 1].kind != VALUE_NUMBER) {
            ZVError("malformed analytics parameter must be string, number pair");
            // Nothing has been sent at this point, so one malformed pair drops the whole event,
            // including the good pairs before it.
            return;
        }
        pairs.push_back(ZVGetString(args, i));
    }
    // With no complete pair the plain event call is used, so the extended one never gets a count
    // of 0.
    if (pairs.empty()) {
        ZVAnalyticsEvent(name);
    } else {
        ZVAnalyticsEventExt(name, static_cast<int>(pairs.size()), pairs.data());
    }
}
ZV_OS_BUILTIN(F_ReleaseMode) {
    (void)self, (void)other, (void)argc, (void)result;
    // The argument is turned round: release mode 1 sets debug to false and 0 sets it to true. The
    // value 0.5 counts as release.
    SetDebugMode(ZVGetReal(args, 0) < 0.5);
}

// -- display and the GUI layer -------------------------------------------------------------------

ZV_OS_BUILTIN(F_DisplayGetDpiX) {
    (void)self, (void)other, (void)argc, (void)args;
    // The callback is optional. Until one has been set the answer is 0, and calling it without
    // this test would jump through a null pointer.
    SetReal(result, g_PlatformBuiltins.dpiX != nullptr ? g_PlatformBuiltins.dpiX() : 0);
}
ZV_OS_BUILTIN(F_DisplayGetDpiY) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, g_PlatformBuiltins.dpiY != nullptr ? g_PlatformBuiltins.dpiY() : 0);
}
// The GUI draw events take the new settings at once; elsewhere the next frame's GUI view does.
void GuiSettingsChanged() {
    if (g_Surfaces.inGUIZone) Calc_GUI_Scale();
}
ZV_OS_BUILTIN(F_DisplaySetGuiSize) {
    (void)self, (void)other, (void)argc;
    g_GuiSpace.width = ZVGetInt32(args, 0);
    g_GuiSpace.height = ZVGetInt32(args, 1);
    // A fixed size and maximise exclude each other, so each of the two setters clears what the
    // other one leaves behind, including old scales and offsets.
    g_Gui.maximise = false;
    g_Gui.xoffset = g_Gui.yoffset = kOffsetNotSet;
    g_Gui.xscale = g_Gui.yscale = 1;
    SetReal(result, 0);
    // This comes after all the assignments, because inside the GUI events the scale is worked out
    // at once and would otherwise use a mix of old and new settings.
    GuiSettingsChanged();
}
ZV_OS_BUILTIN(F_DisplaySetGuiMaximise) {
    (void)self, (void)other, (void)result;
    g_Gui.maximise = true;
    g_Gui.xoffset = g_Gui.yoffset = kOffsetNotSet;
    g_Gui.xscale = g_Gui.yscale = 1;
    // A negative size means that none is set; F_DisplayGetGuiWidth and F_DisplayGetGuiHeight then
    // answer with the application size from the game header.
    g_GuiSpace.width = g_GuiSpace.height = -1;
    if (argc == 2) {
        float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1);
        // The pair -1, -1 asks for the defaults and keeps both scales at 1. It works only as a
        // pair: -1, 2 is stored as given.
        if (!(x == -1 && y == -1)) {
            g_Gui.xscale = x;
            g_Gui.yscale = y;
        }
    } else if (argc == 1) {
        g_Gui.xscale = ZVGetFloat(args, 0);
    } else if (argc >= 3) {
        // From three arguments on, the offsets follow the scales. A call with 2, 2, 10 sets both
        // scales to 2 and the x offset to 10, and leaves the y offset at kOffsetNotSet; a fourth
        // argument fills that in.
        g_Gui.xscale = ZVGetFloat(args, 0);
        g_Gui.yscale = ZVGetFloat(args, 1);
        g_Gui.xoffset = ZVGetFloat(args, 2);
        if (argc >= 4) g_Gui.yoffset = ZVGetFloat(args, 3);
    }
    GuiSettingsChanged();
}
ZV_OS_BUILTIN(F_DisplayGetGuiWidth) {
    (void)self, (void)other, (void)argc, (void)args;
    // The test is at or above 0, so a width of 0 set by a script is reported as 0 and not replaced
    // by the application width.
    SetReal(result, g_GuiSpace.width >= 0 ? g_GuiSpace.width : g_GameHeader.applicationWidth);
}
ZV_OS_BUILTIN(F_DisplayGetGuiHeight) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, g_GuiSpace.height >= 0 ? g_GuiSpace.height : g_GameHeader.applicationHeight);
}

// -- device input -------------------------------------------------------------------------------

int32_t Device(const RValue* args, int index) {
    return ZVGetInt32(args, index);
}
bool ValidDevice(int32_t device) {
    return device >= 0 && device < kMouseDevices;
}
ZV_OS_BUILTIN(F_DeviceMouseCheckButton) {
    (void)self, (void)other, (void)argc;
    int32_t device = Device(args, 0), button = ZVGetInt32(args, 1);
    // The device is tested first and && stops there, so the button query never sees a device out
    // of range. Note the order: scripts pass the device first, IO_Button_Down takes the button
    // first.
    SetReal(result, ValidDevice(device) && IO_Button_Down(button, device) ? 1 : 0);
}
ZV_OS_BUILTIN(F_DeviceMouseCheckButtonPressed) {
    (void)self, (void)other, (void)argc;
    int32_t device = Device(args, 0), button = ZVGetInt32(args, 1);
    SetReal(result, ValidDevice(device) && IO_Button_Pressed(button, device) ? 1 : 0);
}
ZV_OS_BUILTIN(F_DeviceMouseCheckButtonReleased) {
    (void)self, (void)other, (void)argc;
    int32_t device = Device(args, 0), button = ZVGetInt32(args, 1);
    SetReal(result, ValidDevice(device) && IO_Button_Released(button, device) ? 1 : 0);
}
// The device's position in the room, through the view under it.
ZV_OS_BUILTIN(F_DeviceMouseX) {
    (void)self, (void)other, (void)argc;
    SetReal(result, GR_Window_Views_Mouse_Get_X(Device(args, 0)));
}
ZV_OS_BUILTIN(F_DeviceMouseY) {
    (void)self, (void)other, (void)argc;
    SetReal(result, GR_Window_Views_Mouse_Get_Y(Device(args, 0)));
}
ZV_OS_BUILTIN(F_DeviceMouseRawX) {
    (void)self, (void)other, (void)argc;
    int32_t device = Device(args, 0);
    SetReal(result, device >= 0 && device <= 10 ? g_InputState.mouseX[device] : 0);
}
ZV_OS_BUILTIN(F_DeviceMouseRawY) {
    (void)self, (void)other, (void)argc;
    int32_t device = Device(args, 0);
    SetReal(result, device >= 0 && device <= 10 ? g_InputState.mouseY[device] : 0);
}
// Through the screen-to-GUI matrix of the last GUI view.
ZV_OS_BUILTIN(F_DeviceMouseXToGui) {
    (void)self, (void)other, (void)argc;
    int32_t device = Device(args, 0);
    // For a device outside 0 to 9 the function returns before the arrays are read and leaves
    // result as the caller set it.
    if (device < 0 || device > 9) return;
    const float* m = g_GuiSpace.screenToGUI.m;
    auto x = static_cast<float>(g_InputState.mouseX[device]),
         y = static_cast<float>(g_InputState.mouseY[device]);
    // The position is treated as a row vector times the matrix, so x uses elements 0 and 4 and the
    // shift in 12. With a scale of 0.5, no skew and a shift of -10, a mouse x of 101 gives 40.5
    // and the answer 40. floor rounds down below zero too: -0.5 becomes -1, where a cast would
    // give 0.
    SetReal(result, std::floor(x * m[0] + y * m[4] + m[12]));
}
ZV_OS_BUILTIN(F_DeviceMouseYToGui) {
    (void)self, (void)other, (void)argc;
    int32_t device = Device(args, 0);
    if (device < 0 || device > 9) return;
    const float* m = g_GuiSpace.screenToGUI.m;
    auto x = static_cast<float>(g_InputState.mouseX[device]),
         y = static_cast<float>(g_InputState.mouseY[device]);
    // The y result takes the next column of the same matrix: elements 1 and 5, and the shift in
    // 13.
    SetReal(result, std::floor(x * m[1] + y * m[5] + m[13]));
}
ZV_OS_BUILTIN(F_DeviceGetTilt) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, 0);
}
ZV_OS_BUILTIN(F_DeviceIsKeypadOpen) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, 0);
}

// -- encodings and digests ----------------------------------------------------------------------

ZV_OS_BUILTIN(F_Base64Encode) {
    (void)self, (void)other, (void)argc;
    const char* text = ZVGetString(args, 0);
    size_t length = text != nullptr ? strlen(text) : 0;
    int64_t size = base64_encoded_size(static_cast<int64_t>(length));
    // The buffer is sized by base64_encoded_size and the same size goes to the encoder as its
    // limit, so the two calls have to agree. If encoding fails, result is left as it was.
    std::string out(static_cast<size_t>(size), '\0');
    if (!base64_encode(text, static_cast<int64_t>(length), out.data(), size)) return;
    SetText(result, out.c_str());
}
ZV_OS_BUILTIN(F_Base64Decode) {
    (void)self, (void)other, (void)argc;
    const char* text = ZVGetString(args, 0);
    int32_t length = text != nullptr ? base64_decoded_length(text) : 0;
    // The extra byte stays zero and ends the text, even when the decoder fills the whole length. A
    // null, empty or undecodable input with a length of 0 or less skips the decoder and leaves an
    // empty buffer. As the answer is passed on as C text, it stops at the first zero byte in the
    // decoded data.
    std::string out(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    if (length > 0) base64_decode(text, length, reinterpret_cast<uint8_t*>(out.data()), false);
    SetText(result, out.c_str());
}

// The text as 16-bit units in little-endian order.
std::string Utf16Bytes(const char* text) {
    std::string bytes;
    const char* p = text;
    while (p != nullptr && *p != '\0') {
        // The call moves p past the character it reads, and that is what brings the loop to its
        // end.
        uint32_t c = utf8_extract_char(&p);
        auto put = [&bytes](uint32_t unit) {
            // The low byte goes first: "A" (U+0041) gives 41 00 and the euro sign (U+20AC) gives
            // AC 20. The zero bytes are part of the data, so callers must use data() and size(),
            // never strlen.
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>((unit >> 8) & 0xFF);
        };
        put(c & 0xFFFF);
        if (c > 0xFFFF) put(c >> 16);
    }
    return bytes;
}
std::string Md5Of(const void* data, size_t length) {
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, static_cast<const unsigned char*>(data), static_cast<unsigned int>(length));
    MD5Final(&context);
    // An MD5 digest has 16 bytes, written as 32 hex digits, plus one place for the closing zero.
    char text[33];
    MD5Text(&context, text);
    return text;
}
std::string Sha1Of(const void* data, size_t length) {
    SHA1Context context;
    SHA1Reset(&context);
    SHA1Input(&context, static_cast<const unsigned char*>(data), static_cast<unsigned int>(length));
    SHA1Result(&context);
    // A SHA-1 digest has 20 bytes, so 40 hex digits and the closing zero.
    char text[41];
    SHA1Text(&context, text);
    return text;
}
ZV_OS_BUILTIN(F_Md5StringUtf8) {
    (void)self, (void)other, (void)argc;
    const char* text = ZVGetString(args, 0);
    // The closing zero is not part of the hashed data. A null string is hashed with length 0,
    // giving the digest of empty input rather than an error.
    SetText(result, Md5Of(text, text != nullptr ? strlen(text) : 0).c_str());
}
ZV_OS_BUILTIN(F_Sha1StringUtf8) {
    (void)self, (void)other, (void)argc;
    const char* text = ZVGetString(args, 0);
    SetText(result, Sha1Of(text, text != nullptr ? strlen(text) : 0).c_str());
}
ZV_OS_BUILTIN(F_Md5StringUnicode) {
    (void)self, (void)other, (void)argc;
    // Hashes two bytes for a plain letter where the utf8 builtin hashes one, so the same text
    // gives different digests: "A" is hashed here as 41 00 and there as 41.
    std::string bytes = Utf16Bytes(ZVGetString(args, 0));
    SetText(result, Md5Of(bytes.data(), bytes.size()).c_str());
}
ZV_OS_BUILTIN(F_Sha1StringUnicode) {
    (void)self, (void)other, (void)argc;
    std::string bytes = Utf16Bytes(ZVGetString(args, 0));
    SetText(result, Sha1Of(bytes.data(), bytes.size()).c_str());
}
// The file's bytes (save area, else game folder), or false.
bool FileBytes(const char* name, std::string& bytes) {
    int64_t size = 0;
    uint8_t* data = nullptr;
    // The choice depends on whether the file exists, not on whether it can be read: if the
    // save-area file is there but its read fails, the bundled one is not tried and the answer is
    // false.
    if (LoadSave::SaveFileExists(name)) {
        data = LoadSave::ReadSaveFile(name, &size);
    } else if (LoadSave::BundleFileExists(name)) {
        data = LoadSave::ReadBundleFile(name, &size);
    }
    if (data == nullptr) return false;
    // The bytes are copied into the caller's string with their explicit size, so zero bytes inside
    // the file are kept. After that the read buffer can be freed.
    bytes.assign(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
    MemoryManager::Free(data);
    return true;
}
ZV_OS_BUILTIN(F_Md5File) {
    (void)self, (void)other, (void)argc;
    std::string bytes;
    // The temporary string from Md5Of lives until the end of this statement, so its pointer is
    // still valid inside SetText. Keeping that pointer in a variable for a later statement would
    // leave it dangling. A file that cannot be read answers with empty text.
    SetText(result, FileBytes(ZVGetString(args, 0), bytes) ? Md5Of(bytes.data(), bytes.size()).c_str() : "");
}
ZV_OS_BUILTIN(F_Sha1File) {
    (void)self, (void)other, (void)argc;
    std::string bytes;
    SetText(result, FileBytes(ZVGetString(args, 0), bytes) ? Sha1Of(bytes.data(), bytes.size()).c_str() : "");
}

// -- application surface, input recording, video -----------------------------------------------

ZV_OS_BUILTIN(F_ApplicationSurfaceDrawEnable) {
    (void)self, (void)other, (void)argc, (void)result;
    // Only values above 0.5 switch it on; 0.5 itself means off.
    g_RunGlobals.applicationSurfaceAutodraw = ZVGetReal(args, 0) > 0.5;
}
// The room drawing keeps the application size while the surface is on, and puts it back when the
// surface is turned on again.
ZV_OS_BUILTIN(F_ApplicationSurfaceEnable) {
    (void)self, (void)other, (void)argc, (void)result;
    g_WindowViews.appSurfaceEnabled = ZVGetReal(args, 0) > 0.5;
}
ZV_OS_BUILTIN(F_ApplicationSurfaceIsEnabled) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, g_WindowViews.appSurfaceEnabled ? 1 : 0);
}
ZV_OS_BUILTIN(F_ApplicationGetPosition) {
    (void)self, (void)other, (void)argc, (void)args;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    Get_FullScreenOffset(left, top, right, bottom);
    // The casts are required: turning an int32_t variable into a double inside braces is a
    // narrowing conversion, which C++ rejects. Scripts rely on the order left, top, right, bottom.
    SetArray(result, {static_cast<double>(left), static_cast<double>(top), static_cast<double>(right),
                      static_cast<double>(bottom)});
}

// The video builtins hand their work to the player (every one first answers 0).
ZV_OS_BUILTIN(F_VideoOpen) {
    (void)self, (void)other, (void)argc;
    SetReal(result, 0);
    std::string path = ZVGetString(args, 0);
    ZVVideoOpen(path.c_str());
}
ZV_OS_BUILTIN(F_VideoClose) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, 0);
    ZVVideoClose();
}
// [status, surface, -1]. The player here never has a frame to give (its status stays -2 while
// a video is open), so no frame surface or buffer is ever made: [status, -1, -1], or
// [-1, -1, -1] when the frame cannot be written.
ZV_OS_BUILTIN(F_VideoDraw) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, 0);
    double status = ZVVideoStatus();
    // A status of -2 gives [-2, -1, -1], and a status of 0 is replaced, giving [-1, -1, -1]. So
    // the first element is never 0.
    SetArray(result, {status != 0 ? status : -1.0, -1, -1});
}
ZV_OS_BUILTIN(F_VideoSetVolume) {
    (void)self, (void)other, (void)argc;
    SetReal(result, 0);
    ZVVideoSetVolume(ZVGetReal(args, 0));
}
ZV_OS_BUILTIN(F_VideoPause) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, 0);
    ZVVideoPause();
}
ZV_OS_BUILTIN(F_VideoResume) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, 0);
    ZVVideoResume();
}
ZV_OS_BUILTIN(F_VideoEnableLoop) {
    (void)self, (void)other, (void)argc;
    SetReal(result, 0);
    ZVVideoEnableLoop(ZVGetReal(args, 0));
}
ZV_OS_BUILTIN(F_VideoSeekTo) {
    (void)self, (void)other, (void)argc;
    SetReal(result, 0);
    ZVVideoSeekTo(ZVGetReal(args, 0));
}
// The player's values.
template <double (*Read)()>
void VideoValue(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    // The reader is a template argument, so each video getter becomes its own function with the
    // builtin signature and can go straight into the table. A new getter needs only a function
    // that takes nothing and returns a double.
    SetReal(result, 0);
    SetReal(result, Read());
}

}  // namespace

void SetDebugMode(bool debug) {
    // The flag is stored first, then both setup routines get the same value, so the data-structure
    // and vertex-buffer builtins stay in step with it. Scripts get here through vql_release_mode,
    // so this can run again in the middle of a game.
    g_CommandLineOptions.debugMode = debug;
    Setup_SetupDataStructureFunctions(debug);
    Setup_VertexBufferFunctions(debug);
}

void UpdateZorvoFunctions() {
    PlatformBuiltinState& state = g_PlatformBuiltins;
    // A pause lasts from one update to the next. An update that finds pauseRaised sets paused and
    // uses the request up; the following one finds no new request and clears paused. If the
    // request is raised again in between, the first branch wins and paused stays true without a
    // break.
    if (state.pauseRaised) {
        dbg_csol->Output("Pause event has been registered for this frame\n");
        state.paused = true;
        state.pauseRaised = false;
    } else if (state.paused) {
        dbg_csol->Output("Pause event has been unregistered\n");
        state.paused = false;
    }
}

void QuitZorvoFunctions() {}

void InitZorvoFunctions() {
    // One table row: the name scripts use, the routine behind it and the argument count to
    // register, where -1 goes with routines that check argc themselves.
    struct Live {
        const char* name;
        TRoutine routine;
        int count;
    };
    // Most routines here read args without looking at argc, so a row's count has to cover what its
    // routine reads. Several names may share a routine, such as the older Zorvo_ names and their
    // newer forms, and a change to that routine affects them all.
    const Live live[] = {
        {"Zorvo_AddVirtualKey", F_VirtualKeyAdd, 5},
        {"Zorvo_DeleteVirtualKey", F_VirtualKeyDelete, 1},
        {"Zorvo_ShowVirtualKey", F_VirtualKeyShow, 1},
        {"Zorvo_HideVirtualKey", F_VirtualKeyHide, 1},
        {"virtual_key_add", F_VirtualKeyAdd, 5},
        {"virtual_key_delete", F_VirtualKeyDelete, 1},
        {"virtual_key_show", F_VirtualKeyShow, 1},
        {"virtual_key_hide", F_VirtualKeyHide, 1},
        {"cloud_file_save", F_CloudFileSave, 2},
        {"cloud_string_save", F_CloudStringSave, 2},
        {"cloud_synchronise", F_CloudSynchronise, 0},
        {"Zorvo_OpenURL", F_UrlOpen, 1},
        {"Zorvo_OpenURL_ext", F_UrlOpen, 2},
        {"Zorvo_OpenURL_full", F_UrlOpen, 3},
        {"url_open", F_UrlOpen, 1},
        {"url_open_ext", F_UrlOpen, 2},
        {"url_open_full", F_UrlOpen, 3},
        {"url_get_domain", F_UrlGetDomain, 1},
        {"shop_leave_rating", F_ShopLeaveRating, 4},
        {"Zorvo_GetTimer", F_GetTimer, 0},
        {"Zorvo_GetPlatform", F_GetPlatform, 0},
        {"Zorvo_GetDevice", F_GetDevice, 0},
        {"Zorvo_GetCPUDetails", F_GetCPUDetails, 0},
        {"Zorvo_GetConfig", F_OsGetConfig, 0},
        {"get_timer", F_GetTimer, 0},
        {"os_get_config", F_OsGetConfig, 0},
        {"os_get_info", F_OsGetInfo, 0},
        {"os_get_language", F_OsGetLanguage, 0},
        {"os_get_region", F_OsGetRegion, 0},
        {"os_request_permission", F_GetCPUDetails, 1},
        {"os_check_permission", F_GetCPUDetails, 1},
        {"code_is_compiled", F_CodeIsCompiled, 0},
        {"display_get_dpi_x", F_DisplayGetDpiX, 0},
        {"display_get_dpi_y", F_DisplayGetDpiY, 0},
        {"display_set_gui_size", F_DisplaySetGuiSize, 2},
        {"display_get_gui_width", F_DisplayGetGuiWidth, 0},
        {"display_get_gui_height", F_DisplayGetGuiHeight, 0},
        {"display_set_gui_maximise", F_DisplaySetGuiMaximise, 2},
        {"display_set_gui_maximize", F_DisplaySetGuiMaximise, 2},
        {"Zorvo_MouseCheckButton", F_DeviceMouseCheckButton, 2},
        {"Zorvo_MouseCheckButtonPressed", F_DeviceMouseCheckButtonPressed, 2},
        {"Zorvo_MouseCheckButtonReleased", F_DeviceMouseCheckButtonReleased, 2},
        {"Zorvo_MouseX", F_DeviceMouseX, 1},
        {"Zorvo_MouseY", F_DeviceMouseY, 1},
        {"Zorvo_MouseXRaw", F_DeviceMouseRawX, 1},
        {"Zorvo_MouseYRaw", F_DeviceMouseRawY, 1},
        {"Zorvo_GetTiltX", F_DeviceGetTilt, 0},
        {"Zorvo_GetTiltY", F_DeviceGetTilt, 0},
        {"Zorvo_GetTiltZ", F_DeviceGetTilt, 0},
        {"Zorvo_IsKeypadOpen", F_DeviceIsKeypadOpen, 0},
        {"device_mouse_check_button", F_DeviceMouseCheckButton, 2},
        {"device_mouse_check_button_pressed", F_DeviceMouseCheckButtonPressed, 2},
        {"device_mouse_check_button_released", F_DeviceMouseCheckButtonReleased, 2},
        {"device_mouse_x", F_DeviceMouseX, 1},
        {"device_mouse_y", F_DeviceMouseY, 1},
        {"device_mouse_raw_x", F_DeviceMouseRawX, 1},
        {"device_mouse_raw_y", F_DeviceMouseRawY, 1},
        {"device_mouse_x_to_gui", F_DeviceMouseXToGui, 1},
        {"device_mouse_y_to_gui", F_DeviceMouseYToGui, 1},
        {"device_get_tilt_x", F_DeviceGetTilt, 0},
        {"device_get_tilt_y", F_DeviceGetTilt, 0},
        {"device_get_tilt_z", F_DeviceGetTilt, 0},
        {"device_is_keypad_open", F_DeviceIsKeypadOpen, 0},
        {"os_is_paused", F_OsIsPaused, 0},
        {"window_has_focus", F_WindowHasFocus, 0},
        {"base64_encode", F_Base64Encode, 1},
        {"base64_decode", F_Base64Decode, 1},
        {"md5_string_unicode", F_Md5StringUnicode, 1},
        {"md5_string_utf8", F_Md5StringUtf8, 1},
        {"md5_file", F_Md5File, 1},
        {"sha1_string_unicode", F_Sha1StringUnicode, 1},
        {"sha1_string_utf8", F_Sha1StringUtf8, 1},
        {"sha1_file", F_Sha1File, 1},
        {"os_is_network_connected", F_OsIsNetworkConnected, -1},
        {"os_powersave_enable", F_OsPowersaveEnable, 1},
        {"os_lock_orientation", F_OsLockOrientation, 1},
        {"os_set_orientation_lock", F_OsSetOrientationLock, 2},
        {"analytics_event", F_AnalyticsEvent, 1},
        {"analytics_event_ext", F_AnalyticsEventExt, -1},
        {"vql_release_mode", F_ReleaseMode, 1},
        {"application_surface_draw_enable", F_ApplicationSurfaceDrawEnable, 1},
        {"application_get_position", F_ApplicationGetPosition, 0},
        {"application_surface_enable", F_ApplicationSurfaceEnable, 1},
        {"application_surface_is_enabled", F_ApplicationSurfaceIsEnabled, 0},
        {"extension_stubfunc_string", F_StubFuncString, 0},
        {"qzt_record_input_playback", F_RecordInputPlayback, 1},
        {"qzt_save_input_playback", F_SaveInputPlayback, 1},
        {"qzt_input_playback", F_InputPlayback, 1},
        {"video_open", F_VideoOpen, 1},
        {"video_close", F_VideoClose, 0},
        {"video_draw", F_VideoDraw, 0},
        {"video_set_volume", F_VideoSetVolume, 1},
        {"video_pause", F_VideoPause, 0},
        {"video_resume", F_VideoResume, 0},
        {"video_enable_loop", F_VideoEnableLoop, 1},
        {"video_seek_to", F_VideoSeekTo, 1},
        {"video_get_duration", VideoValue<ZVVideoGetDuration>, 0},
        {"video_get_position", VideoValue<ZVVideoGetPosition>, 0},
        {"video_get_status", VideoValue<ZVVideoGetStatus>, 0},
        {"video_get_format", VideoValue<ZVVideoGetFormat>, 0},
        {"video_is_looping", VideoValue<ZVVideoIsLooping>, 0},
        {"video_get_volume", VideoValue<ZVVideoGetVolume>, 0},
    };
    for (const Live& entry : live) Function_Add(entry.name, entry.routine, entry.count, false);
    // The table's result only chooses between two stubs: 0 gives the one that answers 0, and any
    // other value gives the one that answers -1. The number itself is never returned.
    for (const PlatformStubName& stub : kPlatformStubNames) {
        Function_Add(stub.name, stub.result == 0 ? F_StubFuncReal : F_Platform_Function_Not_Supported,
                     stub.argumentCount, false);
    }
    // The object layer's internal builtins come last.
    InitJavaScriptFunctions();
}

void InitMetroFunctions() {
    // The two lists differ only in the stub they are tied to, and so in the console message. Both
    // stubs ignore their arguments and answer 0, so the count matters only to the registry.
    for (const StoreStubName& stub : kWin8StubNames)
        Function_Add(stub.name, F_Zorvo_Win8_NULL, stub.argumentCount, false);
    for (const StoreStubName& stub : kUwpStubNames)
        Function_Add(stub.name, F_Zorvo_WinUWP_NULL, stub.argumentCount, false);
}
