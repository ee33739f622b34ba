/*
 * Compares two serialized game states, called base and rollback, and writes the differences it
 * finds to the debug console as text. Show takes both buffers through the stages in order: first
 * differing byte, frame number, length, then the instances rebuilt from each buffer. Instances are
 * paired by their place in the lists, their built-in fields are compared first, and their
 * variables follow recursively through arrays, structs, method selves and animation curves. A set
 * of visited value cells, shared by the whole walk, keeps cyclic data from recursing forever and
 * also reveals where the two sides share cells differently. Along the way the label grows into a
 * path, so a line can name a deeply nested value.
 */
#include "runner/run/rollback_diff.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <vector>

#include "runner/builtins/math_builtins.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/variable_registry.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/platform/console.h"
#include "runner/run/rollback_managed.h"
#include "runner/run/rollback_snapshot.h"
#include "runner/sequence/anim_curve.h"

namespace Rollback {

namespace {

// What a presence line prints for a side: the low 32 bits of the address of what it has.
uint32_t Presence(const void* thing) {
    // Only presence and a rough identity survive the narrowing: on a 64-bit build 0x100000010
    // comes out as 0x10, or 16. Null gives 0. Callers that cast the result to int for %d show
    // addresses from 0x80000000 up as negative numbers.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(thing));
}

const char* ObjectNameOf(const CInstance* instance) {
    // The index comes from deserialized data, so it is checked before a name is asked for. The
    // fallback text keeps the %s in the report lines supplied with a real string.
    return Object_Exists(instance->i_objectindex) ? Object_Name(instance->i_objectindex) : "<undefined>";
}

const char* NameOf(const char* name) {
    // Names go on to strcmp, which must not be given null. As a result a missing name and an empty
    // one count as equal.
    return name != nullptr ? name : "";
}

const char* TextOf(const RValue* value) {
    // The string pointer is read only when the value's kind says it holds one. Other kinds, and
    // strings without text, give an empty text, so the result is never null.
    const char* text = value->Kind() == VALUE_STRING ? RefString_Text(value->pRefString) : nullptr;
    return text != nullptr ? text : "";
}

// The bound self of a method as a value: the instance's id, the struct, or undefined.
RValue BoundSelf(const RValue* method) {
    // The result starts as undefined, so the built-in is handed an initialised cell to write to.
    // The method value goes in as a local copy, since the call takes its arguments through a
    // non-const pointer while this function receives a const one.
    RValue self;
    RValue_SetUndefined(&self);
    RValue argument = *method;
    F_MethodGetObject(self, nullptr, nullptr, 1, &argument);
    return self;
}

// One state's instances, read for the report.
struct ReadState {
    // These instances belong to this struct and are disposed of by its destructor, whether or not
    // reading succeeded. Don't copy a ReadState: both copies would hold the same pointers and
    // dispose of them twice.
    std::vector<CInstance*> instances;
    bool read = false;
    ~ReadState() { DisposeDetachedInstances(instances); }
};

}  // namespace

// Writes one complete report for a pair of buffers. Either buffer may be null or have a length of
// zero or less; it is then treated as empty and the remaining stages still run.
void DumpDiff::Show(const uint8_t* base, int baseLength, const uint8_t* rollback, int rollbackLength) {
    // The set holds addresses of cells from the previous run, which were released with their
    // instances. New cells may reuse those addresses, so stale entries would make fresh values
    // look already visited.
    m_visited.clear();
    dbg_csol->Output("============= Diff =============\n");
    // A null pointer or non-positive length becomes size 0 here, which keeps the byte loop and the
    // reader off the buffer. It also prevents a negative length from turning into a huge size_t.
    const size_t baseSize = base != nullptr && baseLength > 0 ? static_cast<size_t>(baseLength) : 0;
    const size_t rollbackSize =
        rollback != nullptr && rollbackLength > 0 ? static_cast<size_t>(rollbackLength) : 0;
    const size_t shorter = std::min(baseSize, rollbackSize);
    size_t differs = 0;
    while (differs < shorter && base[differs] == rollback[differs]) ++differs;
    // This line is printed even when no byte differs. The position is then the length of the
    // shorter buffer: with 100 bytes that match the start of a 120-byte buffer it says 100, and
    // for two identical buffers it gives their full length.
    dbg_csol->Output("Diff at byte position %d\n", static_cast<int>(differs));

    // Each reader keeps its own position, so the frame number has to be read before the instances,
    // which DeserializeInstances takes from wherever the reader stands.
    SnapshotReader baseIn(base, baseSize), rollbackIn(rollback, rollbackSize);
    // Both start at zero, so the comparison below has defined values even if a read stores
    // nothing.
    uint64_t baseFrame = 0, rollbackFrame = 0;
    baseIn.Read(baseFrame);
    rollbackIn.Read(rollbackFrame);
    if (baseFrame != rollbackFrame)
        dbg_csol->Output("Diff in current frame: base: %llu rollback: %llu\n",
                         static_cast<unsigned long long>(baseFrame),
                         static_cast<unsigned long long>(rollbackFrame));
    // The lengths are compared as the caller passed them, not as the cleaned sizes above. A null
    // buffer passed with length 40 is therefore reported as 40 although nothing of it was read.
    if (baseLength != rollbackLength)
        dbg_csol->Output("Diff in state len: base: %d rollback: %d\n", baseLength, rollbackLength);

    {
        // Both lists live until the end of this block. The visited set identifies cells by
        // address, so no instance may be released while others are still being compared, or a
        // reused address could be mistaken for a visited one.
        ReadState a, b;
        a.read = DeserializeInstances(baseIn, a.instances);
        if (!a.read) dbg_csol->Output("Couldn't deserialize orig instances\n");
        // The second state is read even when the first failed, so that one report can show both
        // failures.
        b.read = DeserializeInstances(rollbackIn, b.instances);
        if (!b.read) dbg_csol->Output("Couldn't deserialize rollback instances\n");
        // Instances are paired by index alone, so lists of different sizes are reported and not
        // walked. The sizes are compared even after a failed read, whereas the field comparison
        // needs both reads to have succeeded.
        if (a.instances.size() != b.instances.size()) {
            dbg_csol->Output("Diff in number of instances: %d != %d\n", static_cast<int>(a.instances.size()),
                             static_cast<int>(b.instances.size()));
        } else if (a.read && b.read) {
            for (size_t i = 0; i < a.instances.size(); ++i)
                CompareInstances(static_cast<int>(i), a.instances[i], b.instances[i]);
        }
    }
    dbg_csol->Output("=========== End Diff ===========\n");
}

// Compares one pair of instances field by field, in a fixed order that is also the order of the
// printed lines. A difference doesn't stop the walk, so one pair can produce many lines.
void DumpDiff::CompareInstances(int position, CInstance* a, CInstance* b) {
    // The name is taken from the base instance only. If the object indices differ, the lines for
    // this pair still carry the base object's name.
    const char* name = ObjectNameOf(a);
    CheckAndPrintDiff(position, name, "m_Instflags", a->m_Instflags, b->m_Instflags);
    CheckAndPrintDiff(position, name, "i_objectindex", a->i_objectindex, b->i_objectindex);
    CheckAndPrintDiff(position, name, "i_spriteindex", a->i_spriteindex, b->i_spriteindex);
    struct FloatField {
        const char* label;
        float CInstance::*field;
    };
    // The table pairs each printed label with a pointer to member, so the loop reads the same
    // field from both instances. To compare another float field, add a row where its line should
    // appear.
    static const FloatField kImageFields[] = {
        {"i_sequencePos", &CInstance::i_sequencePos}, {"i_lastSequencePos", &CInstance::i_lastSequencePos},
        {"i_sequenceDir", &CInstance::i_sequenceDir}, {"i_imageindex", &CInstance::i_imageindex},
        {"i_imagespeed", &CInstance::i_imagespeed},   {"i_imagescalex", &CInstance::i_imagescalex},
        {"i_imagescaley", &CInstance::i_imagescaley}, {"i_imageangle", &CInstance::i_imageangle},
        {"i_imagealpha", &CInstance::i_imagealpha},
    };
    for (const FloatField& f : kImageFields)
        CheckAndPrintDiff(position, name, f.label, a->*f.field, b->*f.field);
    CheckAndPrintDiff(position, name, "i_imageblend", a->i_imageblend, b->i_imageblend);
    CheckAndPrintDiff(position, name, "i_maskindex", a->i_maskindex, b->i_maskindex);
    static const FloatField kPlaceFields[] = {
        {"i_depth", &CInstance::i_depth},
        {"i_currentdepth", &CInstance::i_currentdepth},
        {"i_x", &CInstance::i_x},
        {"i_y", &CInstance::i_y},
        {"i_xstart", &CInstance::i_xstart},
        {"i_ystart", &CInstance::i_ystart},
        {"i_xprevious", &CInstance::i_xprevious},
        {"i_yprevious", &CInstance::i_yprevious},
        {"i_direction", &CInstance::i_direction},
        {"i_speed", &CInstance::i_speed},
        {"i_friction", &CInstance::i_friction},
        {"i_gravitydir", &CInstance::i_gravitydir},
        {"i_gravity", &CInstance::i_gravity},
        {"i_hspeed", &CInstance::i_hspeed},
        {"i_vspeed", &CInstance::i_vspeed},
    };
    for (const FloatField& f : kPlaceFields)
        CheckAndPrintDiff(position, name, f.label, a->*f.field, b->*f.field);
    CheckAndPrintDiff(position, name, "i_bbox.left", a->i_bbox.left, b->i_bbox.left);
    CheckAndPrintDiff(position, name, "i_bbox.right", a->i_bbox.right, b->i_bbox.right);
    CheckAndPrintDiff(position, name, "i_bbox.top", a->i_bbox.top, b->i_bbox.top);
    CheckAndPrintDiff(position, name, "i_bbox.bottom", a->i_bbox.bottom, b->i_bbox.bottom);
    // This bit is part of m_Instflags, compared above, so a change of persistence gives two lines:
    // one with the raw flag words and one with 0 and 1.
    CheckAndPrintDiff(position, name, "persistent",
                      static_cast<int32_t>((a->m_Instflags & INSTANCE_PERSISTENT) != 0),
                      static_cast<int32_t>((b->m_Instflags & INSTANCE_PERSISTENT) != 0));
    // All alarms share one label, and their lines come out in rising index order.
    for (int32_t i = 0; i < kInstanceAlarmCount; ++i)
        CheckAndPrintDiff(position, name, "timer[]", a->i_timer[i], b->i_timer[i]);
    const CPathAndTimeline* pa = a->m_pPathAndTimeline;
    const CPathAndTimeline* pb = b->m_pPathAndTimeline;
    // The path and timeline data is a separate block that an instance may lack. Fields are
    // compared only when both sides have it, a block on one side alone is reported as 1 and 0, and
    // two absent blocks count as equal.
    if (pa != nullptr && pb != nullptr) {
        CheckAndPrintDiff(position, name, "pPath->i_pathindex", pa->i_pathindex, pb->i_pathindex);
        CheckAndPrintDiff(position, name, "pPath->i_pathposition", pa->i_pathposition, pb->i_pathposition);
        CheckAndPrintDiff(position, name, "pPath->i_pathpositionprevious", pa->i_pathpositionprevious,
                          pb->i_pathpositionprevious);
        CheckAndPrintDiff(position, name, "pPath->i_pathspeed", pa->i_pathspeed, pb->i_pathspeed);
        CheckAndPrintDiff(position, name, "pPath->i_pathscale", pa->i_pathscale, pb->i_pathscale);
        CheckAndPrintDiff(position, name, "pPath->i_pathorientation", pa->i_pathorientation,
                          pb->i_pathorientation);
        CheckAndPrintDiff(position, name, "pPath->i_pathend", pa->i_pathend, pb->i_pathend);
        CheckAndPrintDiff(position, name, "pPath->i_pathxstart", pa->i_pathxstart, pb->i_pathxstart);
        CheckAndPrintDiff(position, name, "pPath->i_pathystart", pa->i_pathystart, pb->i_pathystart);
        CheckAndPrintDiff(position, name, "pPath->i_timelineindex", pa->i_timelineindex, pb->i_timelineindex);
        CheckAndPrintDiff(position, name, "pPath->i_timelineprevposition", pa->i_timelineprevposition,
                          pb->i_timelineprevposition);
        CheckAndPrintDiff(position, name, "pPath->i_timelineposition", pa->i_timelineposition,
                          pb->i_timelineposition);
        CheckAndPrintDiff(position, name, "pPath->i_timelinespeed", pa->i_timelinespeed, pb->i_timelinespeed);
    } else if (pa != nullptr || pb != nullptr) {
        dbg_csol->Output("Diff in paths %d: orig path exists: %d rollback path exists: %d\n", position,
                         pa != nullptr ? 1 : 0, pb != nullptr ? 1 : 0);
    }
    CheckAndPrintDiff(position, name, "m_nLayerID", a->m_nLayerID, b->m_nLayerID);
    CheckAndPrintDiff(position, name, "m_nMouseOver", static_cast<int32_t>(a->m_nMouseOver),
                      static_cast<int32_t>(b->m_nMouseOver));
    CheckAndPrintDiff(position, name, "i_lastImageNumber", a->i_lastImageNumber, b->i_lastImageNumber);
    // The variables come last because they can recurse into arrays and structs, while everything
    // above is a flat field.
    CheckAndPrintDiffInVariables(position, name, a, b);
}

void DumpDiff::CheckAndPrintDiff(int position, const char* name, const std::string& label, uint32_t a,
                                 uint32_t b) {
    // The argument types select the overload, and with it both the comparison and the printf
    // format. Casting a call's arguments to another type therefore changes how the values are
    // printed: -1 shows as 4294967295 here and as -1 in the int32_t version.
    if (a != b) dbg_csol->Output("Instance %d (%s) diff in %s: %u %u\n", position, name, label.c_str(), a, b);
}

void DumpDiff::CheckAndPrintDiff(int position, const char* name, const std::string& label, int32_t a,
                                 int32_t b) {
    if (a != b) dbg_csol->Output("Instance %d (%s) diff in %s: %d %d\n", position, name, label.c_str(), a, b);
}

void DumpDiff::CheckAndPrintDiff(int position, const char* name, const std::string& label, float a, float b) {
    // The comparison is exact, with no tolerance. NaN is unequal to everything, itself included,
    // so NaN on both sides is still reported, while 0.0 and -0.0 count as equal. Because %f prints
    // six decimals, two neighbouring floats close to 0.1 can be reported as different and both
    // read 0.100000.
    if (!(a == b))
        dbg_csol->Output("Instance %d (%s) diff in %s: %f %f\n", position, name, label.c_str(),
                         static_cast<double>(a), static_cast<double>(b));
}

void DumpDiff::CheckAndPrintDiff(int position, const char* name, const std::string& label, uint64_t a,
                                 uint64_t b) {
    // PRIu64 supplies the right length modifier for uint64_t on each platform. Signed values cast
    // on the way in print as unsigned, so -1 appears as 18446744073709551615.
    if (a != b)
        dbg_csol->Output("Instance %d (%s) diff in %s: %" PRIu64 " %" PRIu64 "\n", position, name,
                         label.c_str(), a, b);
}

void DumpDiff::CheckAndPrintDiff(int position, const char* name, const std::string& label, const char* a,
                                 const char* b) {
    // Neither text may be null, which is why the callers pass them through TextOf or NameOf first.
    if (strcmp(a, b) != 0)
        dbg_csol->Output("Instance %d (%s) diff in %s: %s %s\n", position, name, label.c_str(), a, b);
}

void DumpDiff::CheckAndPrintDiffInVariables(int position, const char* name, CInstance* a, CInstance* b) {
    // A missing map is not the same as an empty one: it is reported by presence and no variables
    // are walked. When neither instance has a map, nothing is printed.
    if (a->m_pNamedVars != nullptr && b->m_pNamedVars != nullptr) {
        CheckAndPrintDiffInHashMap(position, name, "varMap", a->m_pNamedVars, b->m_pNamedVars);
    } else if (a->m_pNamedVars != nullptr || b->m_pNamedVars != nullptr) {
        dbg_csol->Output("Diff in varMaps [%d]: orig varMap exists: %u rollback varMap exists: %u\n",
                         position, Presence(a->m_pNamedVars), Presence(b->m_pNamedVars));
    }
}

// Walks both maps in step, pairing entries by iteration order instead of looking up keys. With ids
// 3, 5, 9 against 3, 9, the values of 3 are compared, 5 against 9 is reported as differing ids,
// and the 9 left over in the first map is reported as a difference in number.
void DumpDiff::CheckAndPrintDiffInHashMap(int position, const char* name, const std::string& label,
                                          ZVObjectBase::NamedVarMap* a, ZVObjectBase::NamedVarMap* b) {
    if (a == nullptr || b == nullptr) return;
    auto ia = a->begin(), ib = b->begin();
    bool compared = false;
    for (;;) {
        if (ia == a->end()) {
            if (compared && ib != b->end())
                dbg_csol->Output(
                    "Diff in number of hashmap elements [%d]: orig iter state: %u rollback iter state: %u\n",
                    position, 0u, Presence(&*ib));
            return;
        }
        if (ib == b->end()) {
            dbg_csol->Output(
                "Diff in number of hashmap elements [%d]: orig iter state: %u rollback iter state: %u\n",
                position, Presence(&*ia), 0u);
            return;
        }
        // The name comes from the first map's id, also when the ids differ. Labels nest as the
        // walk goes deeper: a variable hp is varMap.hp, its third array element varMap.hp[2], and
        // a field x of a struct in it varMap.hp.varMap.x.
        const std::string variable = label + "." + VariableName(ia->k);
        // Values are compared only under the same id. After a mismatch both iterators still
        // advance, so one extra entry shifts the pairs that follow it.
        if (ia->k == ib->k) {
            CheckAndPrintDiffInRVar(position, name, variable, ia->v, ib->v);
        } else {
            dbg_csol->Output("Instance %d (%s) diff in variable ids %s: %d %d\n", position, name,
                             variable.c_str(), ia->k, ib->k);
        }
        compared = true;
        ++ia;
        ++ib;
    }
}

// Entry point for cells that live inside the two states. It checks the kinds and the visited set
// before handing over to CompareValues, which does the actual comparison and may come back here
// for nested cells.
void DumpDiff::CheckAndPrintDiffInRVar(int position, const char* name, const std::string& label,
                                       const RValue* a, const RValue* b) {
    if (a == b) return;  // one cell: the same value on both sides
    // A difference in kind is reported but does not end the comparison. CompareValues decides by
    // the first value's kind what else can be compared.
    if (a->kind != b->kind)
        dbg_csol->Output("Instance %d (%s) diff in kind of rvalues of %s: %d %d\n", position, name,
                         label.c_str(), static_cast<int>(a->kind), static_cast<int>(b->kind));
    const char* kGraph =
        "Instance %d (%s) diff in graph structure: orig instance seen: %u rollback instance seens: %u\n";
    // Both sides share one set. Once cells a1 and b1 have been compared, meeting that pair again
    // is silent; a1 with an unseen b2 prints 1 and 0, and an unseen a2 with b1 prints 0 and 1. In
    // none of these cases are the values compared again.
    if (m_visited.count(a) != 0) {
        if (m_visited.insert(b).second) dbg_csol->Output(kGraph, position, name, 1u, 0u);
        return;
    }
    // Both cells must be entered before their contents are compared. A struct that reaches itself
    // through its own variables then meets a visited cell and the recursion ends.
    m_visited.insert(a);
    if (!m_visited.insert(b).second) {
        dbg_csol->Output(kGraph, position, name, 0u, 1u);
        return;
    }
    CompareValues(position, name, label, a, b);
}

// Compares two values according to the kind of the first, without touching the visited set for the
// cells it is given. That lets it accept temporaries as well as cells of the states.
void DumpDiff::CompareValues(int position, const char* name, const std::string& label, const RValue* a,
                             const RValue* b) {
    const uint32_t kind = a->Kind();
    // Texts, arrays and objects are compared only with their own kind.
    const bool sameKind = kind == b->Kind();
    switch (kind) {
        case VALUE_NUMBER:
            // The cast selects the float overload, as a double would be ambiguous between the
            // numeric ones. It also narrows the comparison: 16777216 and 16777217 both become
            // 16777216 as floats and give no line.
            CheckAndPrintDiff(position, name, label, static_cast<float>(a->val), static_cast<float>(b->val));
            break;
        case VALUE_STRING:
            if (sameKind) CheckAndPrintDiff(position, name, label, TextOf(a), TextOf(b));
            break;
        case VALUE_ARRAY:
            if (sameKind) CheckAndPrintDiffInArray(position, name, label, a->pRefArray, b->pRefArray);
            break;
        case VALUE_PTR:
        case VALUE_INT64:
        case VALUE_REF:
            // These three kinds are compared by their raw 64 bits. For a pointer that means the
            // address itself, not what it points to.
            CheckAndPrintDiff(position, name, label, static_cast<uint64_t>(a->val64),
                              static_cast<uint64_t>(b->val64));
            break;
        // These kinds carry no payload, so the kind check made before this call has already
        // covered them.
        case VALUE_UNDEFINED:
        case VALUE_NULL:
            break;
        case VALUE_STRUCT:
            if (sameKind) CheckAndPrintDiffInObj(position, name, label, a, b);
            break;
        case VALUE_INT32:
            CheckAndPrintDiff(position, name, label, a->val32, b->val32);
            break;
        case VALUE_BOOL:
            // Booleans are stored in the floating-point member, and the cast drops any fraction
            // before comparing.
            CheckAndPrintDiff(position, name, label, static_cast<int32_t>(a->val),
                              static_cast<int32_t>(b->val));
            break;
        default:
            ZVError("Type unknown\n");
            break;
    }
}

void DumpDiff::CheckAndPrintDiffInArray(int position, const char* name, const std::string& label,
                                        RefDynamicArrayOfRValue* a, RefDynamicArrayOfRValue* b) {
    // Two null arrays count as equal, and a single null one is reported by presence. Either way
    // there are no elements to walk.
    if (a == nullptr || b == nullptr) {
        if (a != b)
            dbg_csol->Output("Instance %d (%s) diff in %s arrays: %d %d\n", position, name, label.c_str(),
                             static_cast<int>(Presence(a)), static_cast<int>(Presence(b)));
        return;
    }
    // Stopping here keeps the loop below within both arrays, since it runs to the first array's
    // length and indexes the second with the same i.
    if (a->length != b->length) {
        dbg_csol->Output("Instance %d (%s) diff in %s array lengths: %d %d\n", position, name, label.c_str(),
                         a->length, b->length);
        return;
    }
    for (int32_t i = 0; i < a->length; ++i)
        CheckAndPrintDiffInRVar(position, name, label + "[" + std::to_string(i) + "]", &a->m_Array[i],
                                &b->m_Array[i]);
}

void DumpDiff::CheckAndPrintDiffInObj(int position, const char* name, const std::string& label,
                                      const RValue* a, const RValue* b) {
    ZVObjectBase* oa = a->pObj;
    ZVObjectBase* ob = b->pObj;
    if (oa == nullptr || ob == nullptr) {
        if (oa != ob)
            dbg_csol->Output("Instance %d (%s) diff in %s ojbs: %d %d\n", position, name, label.c_str(),
                             static_cast<int>(Presence(oa)), static_cast<int>(Presence(ob)));
        return;
    }
    // Beyond this point both objects have the same kind, which is what allows the branches below
    // to test only the first one and downcast both.
    if (oa->m_kind != ob->m_kind) {
        dbg_csol->Output("Instance %d (%s) diff in %s kind: %u %u\n", position, name, label.c_str(),
                         static_cast<uint32_t>(oa->m_kind), static_cast<uint32_t>(ob->m_kind));
        return;
    }
    if (oa->m_kind == OBJECT_KIND_SCRIPTREF) {
        // The bound selves are temporaries: compared without entering the visited set.
        RValue selfA = BoundSelf(a), selfB = BoundSelf(b);
        if (selfA.kind != selfB.kind)
            dbg_csol->Output("Instance %d (%s) diff in kind of rvalues of %s: %d %d\n", position, name,
                             label.c_str(), static_cast<int>(selfA.kind), static_cast<int>(selfB.kind));
        // These cells sit on the stack, and a later call can place its own at the same addresses.
        // In the visited set they would make unrelated values look seen. Recursion still ends,
        // because variables inside a bound struct go through CheckAndPrintDiffInRVar and are
        // entered there.
        CompareValues(position, name, label, &selfA, &selfB);
    } else if (oa->m_kind == OBJECT_KIND_ANIMCURVE) {
        CheckAndPrintDiff(position, name, label, *static_cast<const CAnimCurve*>(oa),
                          *static_cast<const CAnimCurve*>(ob));
    } else if (oa->m_kind == OBJECT_KIND_ANIMCURVE_CHANNEL) {
        CheckAndPrintDiff(position, name, label, *static_cast<const CAnimCurveChannel*>(oa),
                          *static_cast<const CAnimCurveChannel*>(ob));
    } else if (oa->m_kind == OBJECT_KIND_ANIMCURVE_POINT) {
        CheckAndPrintDiff(position, name, label, *static_cast<const CCurvePoint*>(oa),
                          *static_cast<const CCurvePoint*>(ob));
    }
    // This runs for every kind, after any special branch above, so methods and curve objects have
    // their named variables compared as well.
    if (oa->m_pNamedVars != nullptr && ob->m_pNamedVars != nullptr) {
        CheckAndPrintDiffInHashMap(position, name, label + ".varMap", oa->m_pNamedVars, ob->m_pNamedVars);
    } else if (oa->m_pNamedVars != nullptr || ob->m_pNamedVars != nullptr) {
        dbg_csol->Output("Instance %d (%s) diff in %s obj varmaps: 0x%x 0x%x\n", position, name,
                         label.c_str(), Presence(oa->m_pNamedVars), Presence(ob->m_pNamedVars));
    }
}

// Compares the curve's own fields and then its channels by index. The curve's name, channel count
// and origin flag share one label, so only the order and form of the lines tell them apart.
void DumpDiff::CheckAndPrintDiff(int position, const char* name, const std::string& label,
                                 const CAnimCurve& a, const CAnimCurve& b) {
    CheckAndPrintDiff(position, name, label, NameOf(a.m_pName), NameOf(b.m_pName));
    const auto count = static_cast<int32_t>(a.m_channels.size());
    CheckAndPrintDiff(position, name, label, count, static_cast<int32_t>(b.m_channels.size()));
    CheckAndPrintDiff(position, name, label, static_cast<int32_t>(a.m_fromGameData),
                      static_cast<int32_t>(b.m_fromGameData));
    // The count difference has already been printed. Going on would index the second vector beyond
    // its end whenever it is the shorter one.
    if (count != static_cast<int32_t>(b.m_channels.size())) return;
    for (int32_t i = 0; i < count; ++i) {
        const CAnimCurveChannel* ca = a.m_channels[static_cast<size_t>(i)];
        const CAnimCurveChannel* cb = b.m_channels[static_cast<size_t>(i)];
        if (ca != nullptr && cb != nullptr)
            CheckAndPrintDiff(position, name, label + ".channels[" + std::to_string(i) + "]", *ca, *cb);
    }
}

// Works like the curve comparison one level down: own fields first, then points by index, provided
// the counts match. The label passed on gains a suffix, such as .channels[0].points[3] for the
// fourth point of the first channel.
void DumpDiff::CheckAndPrintDiff(int position, const char* name, const std::string& label,
                                 const CAnimCurveChannel& a, const CAnimCurveChannel& b) {
    CheckAndPrintDiff(position, name, label, NameOf(a.m_pName), NameOf(b.m_pName));
    CheckAndPrintDiff(position, name, label, a.m_type, b.m_type);
    CheckAndPrintDiff(position, name, label, a.m_iterations, b.m_iterations);
    const auto count = static_cast<int32_t>(a.m_points.size());
    CheckAndPrintDiff(position, name, label, count, static_cast<int32_t>(b.m_points.size()));
    if (count != static_cast<int32_t>(b.m_points.size())) return;
    for (int32_t i = 0; i < count; ++i) {
        const CCurvePoint* pa = a.m_points[static_cast<size_t>(i)];
        const CCurvePoint* pb = b.m_points[static_cast<size_t>(i)];
        if (pa != nullptr && pb != nullptr)
            CheckAndPrintDiff(position, name, label + ".points[" + std::to_string(i) + "]", *pa, *pb);
    }
}

// The last level of a curve: plain fields under the point's label, so a line shows which point
// differs but not which of its fields.
void DumpDiff::CheckAndPrintDiff(int position, const char* name, const std::string& label,
                                 const CCurvePoint& a, const CCurvePoint& b) {
    CheckAndPrintDiff(position, name, label, a.m_x, b.m_x);
    CheckAndPrintDiff(position, name, label, a.m_value, b.m_value);
    CheckAndPrintDiff(position, name, label, a.m_inHandleX, b.m_inHandleX);
    CheckAndPrintDiff(position, name, label, a.m_inHandleY, b.m_inHandleY);
    CheckAndPrintDiff(position, name, label, a.m_outHandleX, b.m_outHandleX);
    CheckAndPrintDiff(position, name, label, a.m_outHandleY, b.m_outHandleY);
}

}  // namespace Rollback
