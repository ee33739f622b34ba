/*
 * Defines an empty struct that the core value header includes.
 */
#pragma once
struct GCState {};
