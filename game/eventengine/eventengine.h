// The event engine: the parent of every event card and the scripts every card runs (set-up,
// threat, option choice, stat test, outcomes, the window's drawing), the losses of stamina, reason
// and doom, and the event cards' common form (event_cards.h).
#pragma once

#include <cstdint>
#include <span>

#include "game/eventengine/eventengine_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_eventengine)

// A button of the event window, relative to the card: x1, y1, x2, y2 (the edges belong to no
// button).
struct EventButton {
    int32_t x1, y1, x2, y2;
};

// The buttons that a layout code hit-tests, in button order; none for a code without buttons.
std::span<const EventButton> EventHitButtons(const ZVRValue& layout);

// A continue label of the text holder's `evt_resolve`: 0 the plain continue, 1 the spell after
// it, 3 the combat's, 4 the otherworld's, 5 and 6 the custom events' triggers.
ZVRValue ContinueLabel(int32_t element);

// The foot of the event window that cards with a window of their own draw too: the card number
// "E<number>/<event cards>" (the total twice, one pixel apart) and the header badges.
void EventWindowFooter(ZVObjectBase* self, ZVObjectBase* other);
