#include "runner/core/stack_trace.h"

SZVStackTrace* SZVStackTrace::s_pStart = nullptr;
SZVStackTrace** g_ppZVStackTrace = &SZVStackTrace::s_pStart;
