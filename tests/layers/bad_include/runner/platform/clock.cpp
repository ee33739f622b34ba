// A platform source that reaches up into the script runtime: the include check must refuse it.
#include "runner/core/rvalue.h"
