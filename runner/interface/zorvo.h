// The interface compiled game code is written against: values and their operators,
// strings, conversions, builtin arguments and script errors. Game code includes this
// header and nothing else of the engine.
#pragma once

#include "runner/core/builtin_args.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/rvalue.h"
#include "runner/core/stack_trace.h"
#include "runner/core/zv_rvalue.h"
