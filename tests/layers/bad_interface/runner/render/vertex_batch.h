/*
 * Defines an empty batch type, included by the colours header.
 */
#pragma once
struct VertexBatch {};
