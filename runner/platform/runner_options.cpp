/*
 * Defines the single options object, which starts with the header's defaults.
 */
#include "runner/platform/runner_options.h"

CommandLineOptions g_CommandLineOptions;
