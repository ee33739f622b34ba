/*
 * Defines the head of the call-record list, empty until a record is constructed.
 */
#include "runner/core/stack_trace.h"

SZVStackTrace* SZVStackTrace::s_pStart = nullptr;
StackTraceState g_StackTrace;
