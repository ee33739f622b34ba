// The difference report of two saved game states, printed on the debug console when a sync test
// finds that simulating a frame again gave another state: the first differing byte, the frame
// numbers and lengths, then every managed instance field by field and every variable, following
// arrays, structs and methods to any depth. The base is the state of the first simulation, the
// rollback one the state simulated again. It changes no game state.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "runner/core/object_base.h"
#include "runner/core/rvalue.h"
#include "runner/platform/hash_map.h"

class CAnimCurve;
class CAnimCurveChannel;
class CCurvePoint;
class CInstance;
class RefDynamicArrayOfRValue;

namespace Rollback {

class DumpDiff {
public:
    void Show(const uint8_t* base, int baseLength, const uint8_t* rollback, int rollbackLength);

    // One comparison, and one line when the two differ.
    void CheckAndPrintDiff(int position, const char* name, const std::string& label, uint32_t a, uint32_t b);
    void CheckAndPrintDiff(int position, const char* name, const std::string& label, int32_t a, int32_t b);
    // Floats differ when they are not equal; a NaN always differs.
    void CheckAndPrintDiff(int position, const char* name, const std::string& label, float a, float b);
    void CheckAndPrintDiff(int position, const char* name, const std::string& label, uint64_t a, uint64_t b);
    void CheckAndPrintDiff(int position, const char* name, const std::string& label, const char* a,
                           const char* b);
    void CheckAndPrintDiffInVariables(int position, const char* name, CInstance* a, CInstance* b);
    void CheckAndPrintDiffInHashMap(int position, const char* name, const std::string& label,
                                    ZVObjectBase::NamedVarMap* a, ZVObjectBase::NamedVarMap* b);
    void CheckAndPrintDiffInRVar(int position, const char* name, const std::string& label, const RValue* a,
                                 const RValue* b);
    void CheckAndPrintDiffInArray(int position, const char* name, const std::string& label,
                                  RefDynamicArrayOfRValue* a, RefDynamicArrayOfRValue* b);
    void CheckAndPrintDiffInObj(int position, const char* name, const std::string& label, const RValue* a,
                                const RValue* b);
    // Two animation curves (their channels when as many), two channels (their points when as
    // many), two points.
    void CheckAndPrintDiff(int position, const char* name, const std::string& label, const CAnimCurve& a,
                           const CAnimCurve& b);
    void CheckAndPrintDiff(int position, const char* name, const std::string& label,
                           const CAnimCurveChannel& a, const CAnimCurveChannel& b);
    void CheckAndPrintDiff(int position, const char* name, const std::string& label, const CCurvePoint& a,
                           const CCurvePoint& b);

private:
    void CompareInstances(int position, CInstance* a, CInstance* b);
    // The comparison by the base value's kind, the visited check done.
    void CompareValues(int position, const char* name, const std::string& label, const RValue* a,
                       const RValue* b);

    std::unordered_set<const RValue*> m_visited;
};

}  // namespace Rollback
