// What the location action cards share: the jitter alarm and the per-step fade, slide and click
// bookkeeping. Each card's own Create, pages and buttons are in its file.
#include "game/actioncards/actioncards.h"

namespace actioncards {

//> xx = 0; yy = 0;
void StopJitter(ZVObjectBase* self) {
    VAR(xx) = 0;
    VAR(yy) = 0;
}

//> if (alfa < 1 && death == 0) alfa += 0.02;
//> if (death == 1) alfa -= 0.05;
//> if (alfa < 0.1 && death == 1) instance_destroy();
//> sinus += <step>;
//> if (<slides>) { if (hh > 0 && mov == 0) hh -= 32; characters += 32; }
//> click_load();
void FrameStep(ZVObjectBase* self, ZVObjectBase* other, double sinusStep, bool slides) {
    if (VAR(alfa) < 1 && VAR(death) == 0) VAR(alfa) += 0.02;
    if (VAR(death) == 1) VAR(alfa) -= 0.05;
    if (VAR(alfa) < 0.1 && VAR(death) == 1) ZVVQL_instance_destroy(self, other, 0, nullptr);
    VAR(sinus) += sinusStep;
    if (slides) {
        if (VAR(hh) > 0 && VAR(mov) == 0) VAR(hh) -= 32;
        VAR(characters) += 32;
    }
    CALL(click_load);
}

}  // namespace actioncards
