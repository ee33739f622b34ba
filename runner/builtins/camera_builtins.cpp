// The camera builtins and the view builtins: creating, applying and destroying cameras, their
// view rectangle, follow settings, matrices and scripts; and the visibility, port, surface and
// camera of the current room's views. The camera manager registers them (at engine start, ahead
// of the builtin groups).
//
// An id that names no camera is no error: the builtin does nothing and answers its default.
// Every camera builtin but the four the registrar marks checks its argument count.
#include <cstdint>
#include <type_traits>

#include "runner/builtins/builtin_results.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/run_globals.h"
#include "runner/core/script_array.h"
#include "runner/object/instance_variables.h"
#include "runner/object/room.h"
#include "runner/render/camera_manager.h"
#include "runner/render/device_state.h"
#include "runner/render/render_targets.h"

namespace {

// Gives scripts access to cameras and to the view records of the current room. A typical camera
// builtin stores -1 as its answer, checks the argument count, looks the camera up through the
// manager and then calls a setter or getter on it. The position, size and angle setters only mark
// the view dirty, and the matrix builtins rebuild a dirty view before they touch its matrices. The
// view builtins bypass the manager and work on fields of the room's view records, chosen by member
// pointers in template arguments. SetupVQLFunctions binds the script names to all of these.
constexpr int32_t kMatrixEntries = 16;

// Raises the builtin's count error (which returns only while errors are suppressed) unless the
// count is right.
bool CountIs(const char* name, int argc, int count) {
    if (argc == count) return true;
    ZVError("%s() - wrong number of arguments", name);
    return false;
}

// Looks up the camera whose id is in the given argument. The pointer is null for an unknown id, so
// callers must test it before use; they leave the answer they have already stored as it is.
CCamera* CameraArg(const RValue* args, int index) {
    return g_CM.GetCamera(ZVGetInt32(args, index));
}

// Makes result a new script array of count numbers, each float widened to the double a script
// value holds. The array is filled before result is released, and result then takes the pointer
// without a further reference being added here.
void SetRealArray(RValue& result, const float* values, int32_t count) {
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    array->m_Owner = g_ScriptArray.currentArrayOwner;
    array->SetLength(count);
    for (int32_t i = 0; i < count; ++i) array->m_Array[i].val = values[i];
    FREE_RValue(&result);
    result.pRefArray = array;
    result.flags = 0;
    result.kind = VALUE_ARRAY;
}

// The 16 entries of a script array as a matrix; the builtin's own messages for anything else.
bool MatrixArg(const char* name, const RValue* args, int index, zvMatrix& matrix) {
    const RValue& value = args[index];
    // Reading pRefArray is valid only for an array value, so the kind is tested first. A value of
    // another kind and an array value with a null pointer both end in the same "array invalid"
    // message.
    RefDynamicArrayOfRValue* array = value.Kind() == VALUE_ARRAY ? value.pRefArray : nullptr;
    if (array == nullptr) {
        ZVError("%s() - array invalid (has it been created properly?)", name);
        return false;
    }
    // The length must match exactly: 15 or 17 entries are refused just as an empty array is. This
    // check keeps the loop below inside the array.
    if (array->length != kMatrixEntries || array->m_Array == nullptr) {
        ZVError("%s() - must be 16 entries in array", name);
        return false;
    }
    // Entries are taken in storage order, so script entry row * 4 + column becomes the same entry
    // of the matrix. Each is converted to a real and then narrowed to float, which can lose
    // digits.
    for (int32_t i = 0; i < kMatrixEntries; ++i)
        matrix.m[i] = static_cast<float>(REAL_RValue_Ex(&array->m_Array[i]));
    return true;
}

// Brings the camera's matrices up to date if a setter has marked the view dirty, and costs nothing
// more than the test otherwise. Code that reads or replaces a matrix calls this first, because a
// changed position, size or angle is not worked into the matrices at once.
void Rebuilt(CCamera* camera) {
    if (camera->IsViewDirty()) camera->BuildView();
}

// --- Making, applying and destroying ---

void F_CameraCreate(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue*) {
    // On a wrong count the result is left as the caller preset it, undefined, and not -1 as in
    // most of the camera builtins. No camera has been made at that point.
    if (argc != 0) {
        ZVError("camera_create() - doesn't take any arguments");
        return;
    }
    SetNumber(result, g_CM.CreateCamera()->GetID());
}

// x, y, width, height, then angle 0, target -1, speeds -1 and borders 0 unless given.
void F_CameraCreateView(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // Four arguments are the minimum and there is no upper check: arguments past the tenth are
    // ignored. The test comes before CreateCamera, so a refused call leaves no camera behind.
    if (argc < 4) {
        ZVError("camera_create_view() - must have at least 4 arguments");
        return;
    }
    CCamera* camera = g_CM.CreateCamera();
    camera->SetViewX(ZVGetFloat(args, 0));
    camera->SetViewY(ZVGetFloat(args, 1));
    camera->SetViewWidth(ZVGetFloat(args, 2));
    camera->SetViewHeight(ZVGetFloat(args, 3));
    // The optional arguments are positional, so a script that wants to give the target in argument
    // 5 must also give the angle in argument 4. Each one is read only when argc shows it is
    // present, which keeps the reads inside args.
    camera->SetViewAngle(argc > 4 ? ZVGetFloat(args, 4) : 0.0f);
    camera->SetTargetInstance(argc > 5 ? ZVGetInt32(args, 5) : -1);
    camera->SetViewSpeedX(argc > 6 ? ZVGetFloat(args, 6) : -1.0f);
    camera->SetViewSpeedY(argc > 7 ? ZVGetFloat(args, 7) : -1.0f);
    camera->SetViewBorderX(argc > 8 ? ZVGetFloat(args, 8) : 0.0f);
    camera->SetViewBorderY(argc > 9 ? ZVGetFloat(args, 9) : 0.0f);
    // The matrices are built at once instead of marking the view dirty. Build2DView takes the
    // centre of the view, not its corner: x 100 and width 640 give 100 + 320 = 420, and y 50 and
    // height 480 give 50 + 240 = 290.
    camera->Build2DView(camera->GetViewX() + camera->GetViewWidth() / 2.0f,
                        camera->GetViewY() + camera->GetViewHeight() / 2.0f);
    SetNumber(result, camera->GetID());
}

// Answers -1 whether or not a camera was destroyed, so a script cannot tell the cases apart by the
// result.
void F_CameraDestroy(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CountIs("camera_destroy", argc, 1)) return;
    g_CM.DestroyCamera(ZVGetInt32(args, 0));
}

// Applies the matrices as they stand: unlike the matrix builtins it does not call Rebuilt here.
// The answer is -1 on success too.
void F_CameraApply(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CountIs("camera_apply", argc, 1)) return;
    if (CCamera* camera = CameraArg(args, 0)) camera->ApplyMatrices();
}

// Answers the id of the manager's active camera, or -1 while there is none. Arguments are neither
// counted nor read.
void F_CameraGetActive(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    const CCamera* camera = g_CM.GetActiveCamera();
    SetNumber(result, camera != nullptr ? camera->GetID() : -1);
}

// The stored default id is looked up instead of being returned directly, so an id whose camera no
// longer exists answers -1.
void F_CameraGetDefault(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    const CCamera* camera = g_CM.GetCamera(g_CameraManager.defaultCameraID);
    SetNumber(result, camera != nullptr ? camera->GetID() : -1);
}

// The default changes only when the id names an existing camera; otherwise the earlier default
// stays. The result is left as the caller preset it, and args[0] is read without a count check.
void F_CameraSetDefault(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (const CCamera* camera = CameraArg(args, 0)) g_CameraManager.defaultCameraID = camera->GetID();
}

// --- Matrices ---

template <bool View>
void SetMatrix(RValue& result, int argc, RValue* args) {
    // One body serves both setters, and View picks the matrix and the name used in error messages.
    // The answer is -1 in every case.
    const char* name = View ? "camera_set_view_mat" : "camera_set_proj_mat";
    SetNumber(result, -1);
    if (!CountIs(name, argc, 2)) return;
    zvMatrix matrix;
    // The array is checked before the camera is looked up, so a bad array raises its error even
    // when the id names no camera.
    if (!MatrixArg(name, args, 1, matrix)) return;
    CCamera* camera = CameraArg(args, 0);
    if (camera == nullptr) return;
    // A pending rebuild is carried out before the script's matrix is stored. Done in the other
    // order, the rebuild could replace the matrix the script has just set.
    Rebuilt(camera);
    if (View) {
        camera->SetViewMat(matrix);
    } else {
        camera->SetProjMat(matrix);
    }
}

void F_CameraSetViewMat(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetMatrix<true>(result, argc, args);
}

void F_CameraSetProjMat(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetMatrix<false>(result, argc, args);
}

// Answers a new array of 16 numbers, or -1 for an unknown camera. The array is a snapshot: a
// script that changes its entries does not change the camera and has to pass the array to
// camera_set_view_mat for that.
void F_CameraGetViewMat(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CountIs("camera_get_view_mat", argc, 1)) return;
    CCamera* camera = CameraArg(args, 0);
    if (camera == nullptr) return;
    Rebuilt(camera);
    zvMatrix view = camera->GetViewMat();
    SetRealArray(result, view.m, kMatrixEntries);
}

// The projection as it is applied: y flipped while drawing goes to the window.
void F_CameraGetProjMat(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CountIs("camera_get_proj_mat", argc, 1)) return;
    CCamera* camera = CameraArg(args, 0);
    if (camera == nullptr) return;
    Rebuilt(camera);
    // This is a local copy, so changing entries in it for the answer leaves the camera's own
    // projection as it was.
    zvMatrix projection = camera->GetProjMat();
    if (g_RenderTargets.renderTargetActive != -1) {
        for (int32_t row = 0; row < 4; ++row) projection.m[row * 4 + 1] = -projection.m[row * 4 + 1];
    }
    SetRealArray(result, projection.m, kMatrixEntries);
}

// --- Scripts ---

enum class Script { Update, Begin, End };

// Shared body of the three script setters; Which is fixed at compile time and selects both the
// error name and the setter. The script value is handed over unconverted along with the builtin's
// name, so what counts as a valid script is decided in the camera class. The answer is -1 in every
// case.
template <Script Which>
void SetScript(RValue& result, int argc, RValue* args) {
    const char* name = Which == Script::Update  ? "camera_set_update_script"
                       : Which == Script::Begin ? "camera_set_begin_script"
                                                : "camera_set_end_script";
    SetNumber(result, -1);
    if (!CountIs(name, argc, 2)) return;
    CCamera* camera = CameraArg(args, 0);
    if (camera == nullptr) return;
    if (Which == Script::Update) camera->SetUpdateScript(args[1], name);
    if (Which == Script::Begin) camera->SetBeginScript(args[1], name);
    if (Which == Script::End) camera->SetEndScript(args[1], name);
}

// Shared body of the three script getters. The answer is the stored value itself in whatever form
// the camera keeps it, or -1 when the id names no camera.
template <Script Which>
void GetScript(RValue& result, int argc, RValue* args) {
    const char* name = Which == Script::Update  ? "camera_get_update_script"
                       : Which == Script::Begin ? "camera_get_begin_script"
                                                : "camera_get_end_script";
    SetNumber(result, -1);
    if (!CountIs(name, argc, 1)) return;
    const CCamera* camera = CameraArg(args, 0);
    if (camera == nullptr) return;
    const RValue& script = Which == Script::Update  ? camera->GetUpdateScript()
                           : Which == Script::Begin ? camera->GetBeginScript()
                                                    : camera->GetEndScript();
    // The script is a reference into the camera, so it is copied into result and the camera keeps
    // its own value. The -1 stored earlier is released first.
    FREE_RValue(&result);
    COPY_RValue(&result, &script);
}

void F_CameraSetUpdateScript(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetScript<Script::Update>(result, argc, args);
}
void F_CameraSetBeginScript(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetScript<Script::Begin>(result, argc, args);
}
void F_CameraSetEndScript(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetScript<Script::End>(result, argc, args);
}
void F_CameraGetUpdateScript(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetScript<Script::Update>(result, argc, args);
}
void F_CameraGetBeginScript(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetScript<Script::Begin>(result, argc, args);
}
void F_CameraGetEndScript(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetScript<Script::End>(result, argc, args);
}

// --- The view rectangle and following ---

// Two floats into a pair of fields; position and size mark the view for a rebuild.
template <void (CCamera::*SetA)(float), void (CCamera::*SetB)(float), bool Dirties>
void SetPair(const char* name, RValue& result, int argc, RValue* args) {
    // The answer stays -1 even when both fields are set. Argument 0 is the camera id, so the two
    // values come from arguments 1 and 2.
    SetNumber(result, -1);
    if (!CountIs(name, argc, 3)) return;
    CCamera* camera = CameraArg(args, 0);
    if (camera == nullptr) return;
    (camera->*SetA)(ZVGetFloat(args, 1));
    (camera->*SetB)(ZVGetFloat(args, 2));
    // Without the mark, a new position or size would sit in the fields while the matrices still
    // showed the old rectangle. Speed and border pass false for Dirties and so request no rebuild.
    if (Dirties) camera->SetViewDirty(true);
}

void F_CameraSetViewPos(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetPair<&CCamera::SetViewX, &CCamera::SetViewY, true>("camera_set_view_pos", result, argc, args);
}
void F_CameraSetViewSize(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetPair<&CCamera::SetViewWidth, &CCamera::SetViewHeight, true>("camera_set_view_size", result, argc,
                                                                   args);
}
void F_CameraSetViewSpeed(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetPair<&CCamera::SetViewSpeedX, &CCamera::SetViewSpeedY, false>("camera_set_view_speed", result, argc,
                                                                     args);
}
void F_CameraSetViewBorder(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetPair<&CCamera::SetViewBorderX, &CCamera::SetViewBorderY, false>("camera_set_view_border", result, argc,
                                                                       args);
}

// Not built on SetPair because it takes a single value, but it follows the same steps, including
// the dirty mark that gets the new angle into the matrices.
void F_CameraSetViewAngle(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CountIs("camera_set_view_angle", argc, 2)) return;
    CCamera* camera = CameraArg(args, 0);
    if (camera == nullptr) return;
    camera->SetViewAngle(ZVGetFloat(args, 1));
    camera->SetViewDirty(true);
}

// An object index or an instance id; -1 follows nothing.
void F_CameraSetViewTarget(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CountIs("camera_set_view_target", argc, 2)) return;
    CCamera* camera = CameraArg(args, 0);
    if (camera == nullptr) return;
    // The id is stored without checking that such an object or instance exists, and the view is
    // not marked dirty by the change.
    camera->SetTargetInstance(ZVGetInt32(args, 1));
}

// Reads one float field through the member function given as template argument. Since -1 also
// stands for an unknown camera, a result of -1 can equally be a real field value, such as the
// speed camera_create_view sets by default.
template <float (CCamera::*Get)() const>
void GetField(const char* name, RValue& result, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CountIs(name, argc, 1)) return;
    const CCamera* camera = CameraArg(args, 0);
    if (camera != nullptr) SetNumber(result, (camera->*Get)());
}

void F_CameraGetViewX(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetField<&CCamera::GetViewX>("camera_get_view_x", result, argc, args);
}
void F_CameraGetViewY(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetField<&CCamera::GetViewY>("camera_get_view_y", result, argc, args);
}
void F_CameraGetViewWidth(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetField<&CCamera::GetViewWidth>("camera_get_view_width", result, argc, args);
}
void F_CameraGetViewHeight(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetField<&CCamera::GetViewHeight>("camera_get_view_height", result, argc, args);
}
void F_CameraGetViewSpeedX(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetField<&CCamera::GetViewSpeedX>("camera_get_view_speed_x", result, argc, args);
}
void F_CameraGetViewSpeedY(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetField<&CCamera::GetViewSpeedY>("camera_get_view_speed_y", result, argc, args);
}
void F_CameraGetViewBorderX(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetField<&CCamera::GetViewBorderX>("camera_get_view_border_x", result, argc, args);
}
void F_CameraGetViewBorderY(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetField<&CCamera::GetViewBorderY>("camera_get_view_border_y", result, argc, args);
}
void F_CameraGetViewAngle(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetField<&CCamera::GetViewAngle>("camera_get_view_angle", result, argc, args);
}

// A followed object or instance as an instance reference; a negative target as a number.
void F_CameraGetViewTarget(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CountIs("camera_get_view_target", argc, 1)) return;
    const CCamera* camera = CameraArg(args, 0);
    if (camera == nullptr) return;
    int32_t target = camera->GetTargetInstance();
    // Zero is a valid object index, so it belongs to the reference branch; only values below zero,
    // such as -1 for no target, are answered as plain numbers.
    if (target >= 0) {
        SetInstanceRef(result, target);
    } else {
        SetNumber(result, target);
    }
}

// --- Views of the current room ---

// The view record an index selects (anything outside 0 to 7 selects view 0); null without a room.
CViewKF* ViewArg(const RValue* args) {
    // The room test comes before the argument is read, so without a room the index is not even
    // converted. With a room, index 3 selects view 3, while -1 and 8 both fall back to view 0
    // without an error.
    if (g_RunnerState.runRoom == nullptr) return nullptr;
    int32_t index = ZVGetInt32(args, 0);
    return g_RunnerState.runRoom->m_pViews[index >= 0 && index < kRoomViews ? index : 0];
}

// Turns a view field into the number a script receives: a flag becomes 1 or 0, and an integer
// keeps its value, since a double holds every 32-bit integer exactly.
template <typename T>
double AsReal(T field) {
    if constexpr (std::is_same_v<T, bool>) {
        return field ? 1.0 : 0.0;
    } else {
        return static_cast<double>(field);
    }
}

// One getter for all view fields: Field names the member and Missing is the answer while there is
// no current room. A flag is therefore also answered as a number and not as a bool value.
template <typename T, T CViewKF::*Field, int Missing = -1>
void F_ViewGet(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    const CViewKF* view = ViewArg(args);
    SetNumber(result, view != nullptr ? AsReal(view->*Field) : Missing);
}

// Stored as the view variables store it: a flag set when the rounded value is above 0, an
// integer rounded. Port changes put the room's extents out of date.
template <typename T, T CViewKF::*Field, bool Port = false>
void F_ViewSet(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CViewKF* view = ViewArg(args);
    if (view == nullptr) return;
    int32_t rounded = BuiltinVariableRounded(&args[1]);
    if constexpr (std::is_same_v<T, bool>) {
        // The flag follows the rounded value and not the raw one, so 0.2 rounds to 0 and clears
        // it, 1 sets it, and a negative number clears it.
        view->*Field = rounded > 0;
    } else {
        view->*Field = rounded;
    }
    if (Port) DirtyRoomExtents();
}

}  // namespace

// Binds each script name to its function together with an argument count. For the fixed-count
// camera builtins this number repeats the one passed to CountIs, so the two must be changed
// together.
void CCameraManager::SetupVQLFunctions() {
    Function_Add("camera_create", F_CameraCreate, 0, false);
    // Registered with 4, the minimum, although the builtin itself reads up to ten arguments.
    Function_Add("camera_create_view", F_CameraCreateView, 4, false);
    Function_Add("camera_destroy", F_CameraDestroy, 1, false);
    Function_Add("camera_apply", F_CameraApply, 1, false);
    Function_Add("camera_get_active", F_CameraGetActive, 0, false);
    Function_Add("camera_get_default", F_CameraGetDefault, 0, false);
    Function_Add("camera_set_default", F_CameraSetDefault, 1, false);
    Function_Add("camera_set_view_mat", F_CameraSetViewMat, 2, false);
    Function_Add("camera_set_proj_mat", F_CameraSetProjMat, 2, false);
    Function_Add("camera_set_update_script", F_CameraSetUpdateScript, 2, false);
    Function_Add("camera_set_begin_script", F_CameraSetBeginScript, 2, false);
    Function_Add("camera_set_end_script", F_CameraSetEndScript, 2, false);
    Function_Add("camera_set_view_pos", F_CameraSetViewPos, 3, false);
    Function_Add("camera_set_view_size", F_CameraSetViewSize, 3, false);
    Function_Add("camera_set_view_speed", F_CameraSetViewSpeed, 3, false);
    Function_Add("camera_set_view_border", F_CameraSetViewBorder, 3, false);
    Function_Add("camera_set_view_angle", F_CameraSetViewAngle, 2, false);
    Function_Add("camera_set_view_target", F_CameraSetViewTarget, 2, false);
    Function_Add("camera_get_view_mat", F_CameraGetViewMat, 1, false);
    Function_Add("camera_get_proj_mat", F_CameraGetProjMat, 1, false);
    Function_Add("camera_get_update_script", F_CameraGetUpdateScript, 1, false);
    Function_Add("camera_get_begin_script", F_CameraGetBeginScript, 1, false);
    Function_Add("camera_get_end_script", F_CameraGetEndScript, 1, false);
    Function_Add("camera_get_view_x", F_CameraGetViewX, 1, false);
    Function_Add("camera_get_view_y", F_CameraGetViewY, 1, false);
    Function_Add("camera_get_view_width", F_CameraGetViewWidth, 1, false);
    Function_Add("camera_get_view_height", F_CameraGetViewHeight, 1, false);
    Function_Add("camera_get_view_speed_x", F_CameraGetViewSpeedX, 1, false);
    Function_Add("camera_get_view_speed_y", F_CameraGetViewSpeedY, 1, false);
    Function_Add("camera_get_view_border_x", F_CameraGetViewBorderX, 1, false);
    Function_Add("camera_get_view_border_y", F_CameraGetViewBorderY, 1, false);
    Function_Add("camera_get_view_angle", F_CameraGetViewAngle, 1, false);
    Function_Add("camera_get_view_target", F_CameraGetViewTarget, 1, false);
    Function_Add("view_get_visible", F_ViewGet<bool, &CViewKF::visible>, 1, false);
    Function_Add("view_get_xport", F_ViewGet<int32_t, &CViewKF::xport>, 1, false);
    Function_Add("view_get_yport", F_ViewGet<int32_t, &CViewKF::yport>, 1, false);
    Function_Add("view_get_wport", F_ViewGet<int32_t, &CViewKF::wport>, 1, false);
    Function_Add("view_get_hport", F_ViewGet<int32_t, &CViewKF::hport>, 1, false);
    Function_Add("view_get_surface_id", F_ViewGet<int32_t, &CViewKF::surfaceId>, 1, false);
    // The only view getter with its own Missing value: it answers 0 without a current room, where
    // the others answer -1.
    Function_Add("view_get_camera", F_ViewGet<int32_t, &CViewKF::cameraId, 0>, 1, false);
    Function_Add("view_set_visible", F_ViewSet<bool, &CViewKF::visible>, 2, false);
    // The four port setters pass true for Port and so mark the room's extents as out of date; the
    // visibility, surface and camera setters leave them alone.
    Function_Add("view_set_xport", F_ViewSet<int32_t, &CViewKF::xport, true>, 2, false);
    Function_Add("view_set_yport", F_ViewSet<int32_t, &CViewKF::yport, true>, 2, false);
    Function_Add("view_set_wport", F_ViewSet<int32_t, &CViewKF::wport, true>, 2, false);
    Function_Add("view_set_hport", F_ViewSet<int32_t, &CViewKF::hport, true>, 2, false);
    Function_Add("view_set_surface_id", F_ViewSet<int32_t, &CViewKF::surfaceId>, 2, false);
    Function_Add("view_set_camera", F_ViewSet<int32_t, &CViewKF::cameraId>, 2, false);
}
