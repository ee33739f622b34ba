// The event text tables' scripts: each runs its table (game/texts_events/*.tsv) on the text
// holder.
#include "game/texts/table_frame.h"
#include "game/texts_events/december_texts.gen.h"
#include "game/texts_events/event_texts.gen.h"
#include "game/texts_events/holiday_texts.gen.h"
#include "game/texts_events/texts_events.h"

//> function translation_events() {
//>     <each statement of event_texts.tsv: the stat words, the outcome labels, evt001 to evt177>
//> }
ZVRValue& vql_Script_translation_events(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    EventTexts(self, other);
    return result;
}

//> function translation_december() {
//>     <each statement of december_texts.tsv: old god 7, the December cards and events, the further December texts>
//> }
ZVRValue& vql_Script_translation_december(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    DecemberTexts(self, other);
    return result;
}

//> function translation_holidayevent() {
//>     <each statement of holiday_texts.tsv: the four holiday cards>
//> }
ZVRValue& vql_Script_translation_holidayevent(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    HolidayTexts(self, other);
    return result;
}
