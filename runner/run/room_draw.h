// Room drawing: the current room rendered once per frame. Draw_Room keeps the application surface
// alive, runs Pre-Draw, brings the views up to date, draws the room once per visible view (or once
// without views) through DrawTheRoom, runs Post-Draw, presents the application surface in the
// window and runs the three GUI draw events under the GUI transform, then draws the cursor
// sprite. A room built from layers is drawn layer by layer (largest depth first), each layer's
// begin and end scripts and shader around its elements; the other draw events walk the same
// layers so that layer scripts bracket every draw event. A room without layers draws its
// instances by depth. Tilemap elements draw through runner/object/tilemap_draw.h.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

class CInstance;
struct CLayer;
struct Texture;
struct CLayerElementBase;

// Draw event subtypes (event type 8).
enum : int32_t {
    DRAW_EVENT_DRAW = 0,
    DRAW_EVENT_GUI = 64,
    DRAW_EVENT_BEGIN = 72,
    DRAW_EVENT_END = 73,
    DRAW_EVENT_GUI_BEGIN = 74,
    DRAW_EVENT_GUI_END = 75,
    DRAW_EVENT_PRE = 76,
    DRAW_EVENT_POST = 77,
};

// The drawn area in room coordinates.
struct tagZVRECT_F {
    float left, top, right, bottom;
};

struct RoomDrawState {
    // The instance layer scripts run as: made by the first layer script and kept.
    CInstance* scriptInstance = nullptr;
    // The native texture of the surface the current view draws into; null otherwise.
    Texture* currViewSurfaceTexture = nullptr;
    // The application size before the application surface was last turned off.
    int32_t oldApplicationWidth = -1, oldApplicationHeight = -1;
    bool creatingApplicationSurface = false;
    // Time spent in clears and in popping the application surface (microseconds).
    int64_t glSleepTime = 0;
};
extern RoomDrawState g_RoomDraw;

void Draw_Room();
// Deletes the layer-script instance (engine end; tests between games).
void FINALIZE_Room_Draw();
void DrawTheRoom(tagZVRECT_F area);
void DrawRoomLayers(tagZVRECT_F area);
void ExecuteDrawEvent(tagZVRECT_F area, int32_t type, int32_t subtype);
// As ExecuteDrawEvent without depth changes; with `clear` the window is cleared once just before
// the first instance event that runs. Answers whether it cleared.
bool ExecutePreDrawEvent(tagZVRECT_F area, int32_t type, int32_t subtype, bool clear);
void ExecuteLayerScript(int32_t layerId, const RValue& script, int32_t type, int32_t subtype);
// The per-frame view update: cameras or view areas follow their targets, the views are published
// to the view table and the display scales computed.
void UpdateViews();
// Sizes the drawing region from the visible views' ports, or the room without views.
void Draw_Room_SetSize();

// The element kinds drawn on layers.
void DrawLayerInstanceElement(CLayer* layer, CLayerElementBase* element);
// An instance drawn as its layer element draws it (a sequence's instance tracks draw theirs so).
void DrawInstanceAsElement(CInstance* instance);
void DrawLayerSpriteElement(CLayer* layer, CLayerElementBase* element);
void DrawLayerTileElement(tagZVRECT_F area, CLayer* layer, CLayerElementBase* element);
// Old-style tiles laid out in slabs; each culled by its own position (without the layer offset).
void DrawLayerOldTilemapElement(tagZVRECT_F area, CLayer* layer, CLayerElementBase* element);
void DrawLayerBackgroundElement(tagZVRECT_F area, CLayer* layer, CLayerElementBase* element);

// Whether an instance is drawn: visible, and neither destroyed, deactivated nor dying.
bool InstanceDrawable(const CInstance* instance);
