// The builtins of the maths group: type tests, conversions and methods, arrays, random numbers
// and maths, strings and geometry, and its registrar.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

class ZVObjectBase;
class RefDynamicArrayOfRValue;

// Registers the maths group (138 names) in its fixed order.
void InitMathFunctions();

// The script or builtin index of a method value (100000 + n for script n), -1 when none.
int32_t MethodGetIndex(const RValue& value);
// Compares two arrays: the difference of their lengths (b's minus a's), else the first non-zero
// comparison of corresponding elements (nested arrays element by element, anything else by
// value with the comparison epsilon), else 0.
int ArrayEquals(RefDynamicArrayOfRValue* a, RefDynamicArrayOfRValue* b);
// Replaces the first (or every) occurrence of substr in str by newstr into out; an empty
// substr gives a copy of str.
void StringReplace(RValue* out, const char* str, const char* substr, const char* newstr, bool all);

#define ZV_BUILTIN(name) \
    void name(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args)
// Type tests, conversions, methods and weak references.
ZV_BUILTIN(F_IsBool);
ZV_BUILTIN(F_IsReal);
ZV_BUILTIN(F_IsNumeric);
ZV_BUILTIN(F_IsString);
ZV_BUILTIN(F_IsArray);
ZV_BUILTIN(F_IsUndefined);
ZV_BUILTIN(F_IsInt32);
ZV_BUILTIN(F_IsInt64);
ZV_BUILTIN(F_IsPtr);
ZV_BUILTIN(F_IsVec3);
ZV_BUILTIN(F_IsVec4);
ZV_BUILTIN(F_IsMatrix);
ZV_BUILTIN(F_IsStruct);
ZV_BUILTIN(F_IsMethod);
ZV_BUILTIN(F_IsNaN);
ZV_BUILTIN(F_IsInf);
ZV_BUILTIN(F_Typeof);
ZV_BUILTIN(F_Instanceof);
ZV_BUILTIN(F_Real);
ZV_BUILTIN(F_Bool);
ZV_BUILTIN(F_String);
ZV_BUILTIN(F_Int64);
ZV_BUILTIN(F_Ptr);
ZV_BUILTIN(F_Method);
ZV_BUILTIN(F_MethodGetIndex);
ZV_BUILTIN(F_MethodGetObject);
ZV_BUILTIN(F_WeakRefAlive);
ZV_BUILTIN(F_WeakRefAnyAlive);
ZV_BUILTIN(F_ZVAsm);
// Arrays.
ZV_BUILTIN(F_ArrayLength1D);
ZV_BUILTIN(F_ArrayLength2D);
ZV_BUILTIN(F_ArrayHeight2D);
ZV_BUILTIN(F_ArrayGet);
ZV_BUILTIN(F_ArraySet);
ZV_BUILTIN(F_ArraySetPre);
ZV_BUILTIN(F_ArraySetPost);
ZV_BUILTIN(F_ArrayGet2D);
ZV_BUILTIN(F_ArraySet2D);
ZV_BUILTIN(F_ArraySet2DPre);
ZV_BUILTIN(F_ArraySet2DPost);
ZV_BUILTIN(F_ArrayEquals);
ZV_BUILTIN(F_ArrayCreate);
ZV_BUILTIN(F_ArrayCopy);
ZV_BUILTIN(F_ArrayResize);
ZV_BUILTIN(F_ArrayPush);
ZV_BUILTIN(F_ArrayPop);
ZV_BUILTIN(F_ArrayInsert);
ZV_BUILTIN(F_ArrayDelete);
ZV_BUILTIN(F_ArraySort);
ZV_BUILTIN(F_ArraySetOwner);
// Random numbers and maths.
ZV_BUILTIN(F_Random);
ZV_BUILTIN(F_RandomRange);
ZV_BUILTIN(F_IRandom);
ZV_BUILTIN(F_IRandomRange);
ZV_BUILTIN(F_RandomSetSeed);
ZV_BUILTIN(F_RandomGetSeed);
ZV_BUILTIN(F_Randomize);
ZV_BUILTIN(F_Abs);
ZV_BUILTIN(F_Round);
ZV_BUILTIN(F_Floor);
ZV_BUILTIN(F_Ceil);
ZV_BUILTIN(F_Sign);
ZV_BUILTIN(F_Frac);
ZV_BUILTIN(F_Sqrt);
ZV_BUILTIN(F_Sqr);
ZV_BUILTIN(F_Exp);
ZV_BUILTIN(F_Ln);
ZV_BUILTIN(F_Log2);
ZV_BUILTIN(F_Log10);
ZV_BUILTIN(F_Sin);
ZV_BUILTIN(F_Cos);
ZV_BUILTIN(F_Tan);
ZV_BUILTIN(F_ArcSin);
ZV_BUILTIN(F_ArcCos);
ZV_BUILTIN(F_ArcTan);
ZV_BUILTIN(F_ArcTan2);
ZV_BUILTIN(F_DSin);
ZV_BUILTIN(F_DCos);
ZV_BUILTIN(F_DTan);
ZV_BUILTIN(F_DArcSin);
ZV_BUILTIN(F_DArcCos);
ZV_BUILTIN(F_DArcTan);
ZV_BUILTIN(F_DArcTan2);
ZV_BUILTIN(F_DegToRad);
ZV_BUILTIN(F_RadToDeg);
ZV_BUILTIN(F_Power);
ZV_BUILTIN(F_Logn);
ZV_BUILTIN(F_Min);
ZV_BUILTIN(F_Max);
ZV_BUILTIN(F_Mean);
ZV_BUILTIN(F_Median);
ZV_BUILTIN(F_Choose);
ZV_BUILTIN(F_Clamp);
ZV_BUILTIN(F_Lerp);
ZV_BUILTIN(F_PointDistance);
ZV_BUILTIN(F_PointDistance_3D);
ZV_BUILTIN(F_PointDirection);
ZV_BUILTIN(F_LengthDirX);
ZV_BUILTIN(F_LengthDirY);
ZV_BUILTIN(F_DotProduct);
ZV_BUILTIN(F_DotProduct_3D);
ZV_BUILTIN(F_DotProduct_Normalised);
ZV_BUILTIN(F_DotProduct_3D_Normalised);
ZV_BUILTIN(F_MathAngleDifference);
ZV_BUILTIN(F_MathSetEpsilon);
ZV_BUILTIN(F_MathGetEpsilon);
// Strings.
ZV_BUILTIN(F_StringLength);
ZV_BUILTIN(F_StringByteLength);
ZV_BUILTIN(F_StringPos);
ZV_BUILTIN(F_StringPosExt);
ZV_BUILTIN(F_StringLastPos);
ZV_BUILTIN(F_StringLastPosExt);
ZV_BUILTIN(F_StringCopy);
ZV_BUILTIN(F_StringCharAt);
ZV_BUILTIN(F_StringOrdAt);
ZV_BUILTIN(F_StringByteAt);
ZV_BUILTIN(F_StringSetByteAt);
ZV_BUILTIN(F_StringDelete);
ZV_BUILTIN(F_StringInsert);
ZV_BUILTIN(F_StringLower);
ZV_BUILTIN(F_StringUpper);
ZV_BUILTIN(F_StringRepeat);
ZV_BUILTIN(F_StringLetters);
ZV_BUILTIN(F_StringDigits);
ZV_BUILTIN(F_StringLettersDigits);
ZV_BUILTIN(F_StringReplace);
ZV_BUILTIN(F_StringReplaceAll);
ZV_BUILTIN(F_StringCount);
ZV_BUILTIN(F_StringHashToNewline);
ZV_BUILTIN(F_StringFormat);
ZV_BUILTIN(F_Chr);
ZV_BUILTIN(F_AnsiChar);
ZV_BUILTIN(F_Ord);
#undef ZV_BUILTIN
