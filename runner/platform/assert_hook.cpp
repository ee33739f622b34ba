/*
 * Lets an installed hook waive a failed assertion; otherwise the failure goes to stderr and the
 * process aborts.
 */
#include "runner/platform/assert_hook.h"

#include <cstdio>
#include <cstdlib>

AssertFunc g_pAssertFunc = nullptr;

void AssertFailed(const char* expression, const char* file, int line) {
    if (g_pAssertFunc != nullptr && g_pAssertFunc(expression, file, line) != ASSERT_STOP) return;
    fprintf(stderr, "Assertion failed: %s (%s:%d)\n", expression, file, line);
    abort();
}
