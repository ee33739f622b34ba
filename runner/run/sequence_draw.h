// Sequences drawn on layers: a sequence element shows its playing instance's evaluation tree.
// Each enabled, visible track is drawn under its node's transform: graphic tracks draw the frame
// of their key's sprite (through the sprite's own sequence when it has one), nested sequence
// tracks draw the nested sequence at its mapped head, clip masks cut their subject by their mask
// with the stencil buffer, instance tracks draw the instances made for them, and text tracks lay
// out and draw their key's text (clipped to its frame when wrapped and larger).
#pragma once

#include "runner/run/room_draw.h"

struct CLayer;
struct CLayerElementBase;

void DrawLayerSequenceElement(tagZVRECT_F area, CLayer* layer, CLayerElementBase* element);
