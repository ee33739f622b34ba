// The click marker o_click: the run-state object makes one where a left press lands; it plays its
// sprite's animation once.
#include "game/pointer/pointer.h"

//> // Animation End
//> instance_destroy();
void vql_Object_o_click_Other_7(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}
