// An ally's talk: one line in a talk bubble with the ally's portrait, by the open event's deck
// outside combat (generic_talk, the setters gentalk_<place> and generic_talk_generic) and by the
// ally's temper in combat (generic_talk_combat).
#include "game/allies/allies.h"

namespace {
ZVLiteral L_COWARD("COWARD");
constexpr int32_t kBubble = 863, kEventCard = 101;
constexpr int32_t kBubbleY = 100;
// The first element of each group of lines in trnsl_ally.
constexpr int32_t kCowardLine = 0, kBraveLine = 1, kFirstDogLine = 2, kFirstForestLine = 5;
constexpr int32_t kFirstVillageLine = 8, kFirstHospitalLine = 11, kFirstCityLine = 14, kFirstGenericLine = 16;

//> tt = instance_create(0, 100, o_allytalk);
//> tt.image = numer_ext;
void NewBubble(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(tt) = CALL(instance_create, 0, kBubbleY, kBubble);
    ZVAt(VAR(tt), g_VAR_image) = ZVRValue(VAR(numer_ext));
}

//> tt.text = string(name) + " " + _transl.trnsl_ally[<element>];
void Say(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& element) {
    ZVAt(VAR(tt), g_VAR_text) =
        FUNC(string, VAR(name)) + L_sp + ZVAt(game_objects::_transl, g_VAR_trnsl_ally)[ZVInt(element)];
}
}  // namespace

//> function gentalk_<place>(k) { tt.text = string(name) + " " + _transl.trnsl_ally[<first> + argument0]; }
//> (forest 5, village 8, hospital 11, city 14; generic_talk_generic 16)
ZVRValue& vql_Script_gentalk_forest(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    Say(self, other, kFirstForestLine + arg[0]);
    return result;
}
ZVRValue& vql_Script_gentalk_village(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    Say(self, other, kFirstVillageLine + arg[0]);
    return result;
}
ZVRValue& vql_Script_gentalk_hospital(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    Say(self, other, kFirstHospitalLine + arg[0]);
    return result;
}
ZVRValue& vql_Script_gentalk_city(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    Say(self, other, kFirstCityLine + arg[0]);
    return result;
}
ZVRValue& vql_Script_generic_talk_generic(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    Say(self, other, kFirstGenericLine + arg[0]);
    return result;
}

//> function generic_talk() {
//>     tt = instance_create(0, 100, o_allytalk);
//>     tt.image = numer_ext;
//>     if (race == "human") {
//>         if (instance_exists(o_event)) {
//>             if (o_event.event_location == "forest") gentalk_forest(irandom(2));
//>             else if (o_event.event_location == "village") gentalk_village(irandom(2));
//>             else if (o_event.event_location == "hospital") gentalk_hospital(irandom(2));
//>             else if (o_event.event_location == "city") gentalk_city(irandom(1));
//>             else generic_talk_generic(irandom(4));
//>         } else generic_talk_generic(irandom(4));
//>     } else if (race == "dog") tt.text = string(name) + " " + choose(_transl.trnsl_ally[2], _transl.trnsl_ally[3], _transl.trnsl_ally[4]);
//> }
ZVRValue& vql_Script_generic_talk(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    NewBubble(self, other);
    if (VAR(race) == L_human) {
        if (ZVVQL_instance_exists(self, other, kEventCard)) {
            const ZVRValue place = ZVAt(kEventCard, g_VAR_event_location);
            if (place == L_forest)
                CALL(gentalk_forest, ZVVQL_irandom(2));
            else if (place == L_village)
                CALL(gentalk_village, ZVVQL_irandom(2));
            else if (place == L_hospital)
                CALL(gentalk_hospital, ZVVQL_irandom(2));
            else if (place == L_city)
                CALL(gentalk_city, ZVVQL_irandom(1));
            else
                CALL(generic_talk_generic, ZVVQL_irandom(4));
        } else {
            CALL(generic_talk_generic, ZVVQL_irandom(4));
        }
    } else if (VAR(race) == L_dog) {
        Say(self, other, ZVChoose(kFirstDogLine, kFirstDogLine + 1, kFirstDogLine + 2));
    }
    return result;
}

//> function generic_talk_combat() {
//>     tt = instance_create(0, 100, o_allytalk);
//>     tt.image = numer_ext;
//>     if (atr2 == "COWARD") tt.text = string(name) + " " + _transl.trnsl_ally[0];
//>     if (atr2 == "BRAVE") tt.text = string(name) + " " + _transl.trnsl_ally[1];
//> }
ZVRValue& vql_Script_generic_talk_combat(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    NewBubble(self, other);
    if (VAR(atr2) == L_COWARD) Say(self, other, kCowardLine);
    if (VAR(atr2) == L_BRAVE) Say(self, other, kBraveLine);
    return result;
}
