// The services the runner's upper floors lend the floors below them: the names in error reports,
// the error window, the running object and frame in heap-block tags.
#pragma once

// Installs every hook; start-up calls it before anything can report an error or allocate for a
// script. Installing twice is harmless.
void InstallRunnerHooks();
