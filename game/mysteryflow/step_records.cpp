// A mystery's step records (script_mystery_ext, script_mystery_custom and the older
// script_mystery): for one step, a cell in each of the run-state object's six step arrays.
#include <array>

#include "game/mysteryflow/mysteryflow.h"

namespace {
ZVLiteral L_manor("manor");
ZVLiteral L_mortuary("mortuary");

struct Word {
    const ZVLiteral& word;
    int code;
};
// The words of the two forms in use; a word outside its table is stored as it stands.
const std::array<Word, 10> kExtWords = {{{L_downtown, 1},
                                         {L_school, 2},
                                         {L_hospital, 3},
                                         {L_seaside, 4},
                                         {L_forest, 5},
                                         {L_mansion, 6},
                                         {L_village, 7},
                                         {L_apartments, 9},
                                         {L_apartment, 9},
                                         {L_mortuary, 99}}};
const std::array<Word, 12> kCustomWords = {{{L_downtown, 1},
                                            {L_school, 2},
                                            {L_hospital, 3},
                                            {L_seaside, 4},
                                            {L_forest, 5},
                                            {L_mansion, 6},
                                            {L_manor, 6},
                                            {L_village, 7},
                                            {L_apartments, 9},
                                            {L_apartment, 9},
                                            {L_mortuary, 99},
                                            {L_ending, 99}}};
// The older form: eight words, and 8 for any other.
const std::array<Word, 8> kOldWords = {{{L_downtown, 1},
                                        {L_school, 2},
                                        {L_hospital, 3},
                                        {L_seaside, 4},
                                        {L_forest, 5},
                                        {L_mansion, 6},
                                        {L_village, 7},
                                        {L_apartments, 9}}};
constexpr int kOldOtherWord = 8;

// The code of the first equal word (exact text; a number never equals a word), else the value.
template <size_t N>
ZVRValue Code(const std::array<Word, N>& words, const ZVRValue& location, const ZVRValue& otherwise) {
    for (const Word& w : words)
        if (location == w.word.Value()) return ZVRValue(w.code);
    return otherwise;
}
}  // namespace

//> function script_mystery_ext(step, step_location, text_a, text_b, back_frame, book_frame) {
ZVRValue& vql_Script_script_mystery_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(6);
    result = ZVRValue();
    const int32_t run = game_objects::overload;
    const int32_t step = ZVInt(arg[0]);
    //>     switch (step_location) { case <word>: overload.mystery_array[step] = <code>; break; default: overload.mystery_array[step] = step_location; }  // each word of kExtWords
    ZVAt(run, g_VAR_mystery_array)[step] = Code(kExtWords, arg[1], arg[1]);
    //>     if (step > 0) {
    if (arg[0] > 0) {
        const int32_t i = step - 1;
        //>         overload.quest_flavora[step - 1] = text_a; overload.quest_flavorb[step - 1] = text_b;
        ZVAt(run, g_VAR_quest_flavora)[i] = arg[2];
        ZVAt(run, g_VAR_quest_flavorb)[i] = arg[3];
        //>         overload.s_back[step - 1] = back_frame; overload.s_book[step - 1] = book_frame;
        ZVAt(run, g_VAR_s_back)[i] = arg[4];
        ZVAt(run, g_VAR_s_book)[i] = arg[5];
        //>         overload.intro_visible[step - 1][0] = false; overload.intro_visible[step - 1][1] = "";
        ZVAt(run, g_VAR_intro_visible)[i][0] = false;
        ZVAt(run, g_VAR_intro_visible)[i][1] = L_empty;
    }
    //> }
    return result;
}

//> function script_mystery_custom(step, step_location, text_a) {
ZVRValue& vql_Script_script_mystery_custom(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    const int32_t run = game_objects::overload;
    const int32_t step = ZVInt(arg[0]);
    //>     switch (step_location) { case <word>: overload.mystery_array[step] = <code>; break; default: overload.mystery_array[step] = step_location; }  // each word of kCustomWords
    ZVAt(run, g_VAR_mystery_array)[step] = Code(kCustomWords, arg[1], arg[1]);
    //>     if (step > 0) overload.quest_flavora[step - 1] = text_a;
    if (arg[0] > 0) ZVAt(run, g_VAR_quest_flavora)[step - 1] = arg[2];
    //>     overload.s_back[step - 1] = 0; overload.s_book[step - 1] = 0;
    ZVAt(run, g_VAR_s_back)[step - 1] = 0;
    ZVAt(run, g_VAR_s_book)[step - 1] = 0;
    //> }
    return result;
}

//> function script_mystery(step, step_location, text_a, text_b) {
ZVRValue& vql_Script_script_mystery(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    const int32_t run = game_objects::overload;
    const int32_t step = ZVInt(arg[0]);
    //>     if (step_location == <word>) overload.mystery_array[step] = <code>; else overload.mystery_array[step] = 8;  // the words of kOldWords in turn
    ZVAt(run, g_VAR_mystery_array)[step] = Code(kOldWords, arg[1], ZVRValue(kOldOtherWord));
    //>     overload.quest_flavora[step - 1] = text_a; overload.quest_flavorb[step - 1] = text_b;
    ZVAt(run, g_VAR_quest_flavora)[step - 1] = arg[2];
    ZVAt(run, g_VAR_quest_flavorb)[step - 1] = arg[3];
    //> }
    return result;
}

namespace mysteryflow {

void ScenarioStep(ZVObjectBase* self, ZVObjectBase* other, double step, const ZVRValue& location,
                  const SZVVar& book, const ZVRValue& textA, const ZVRValue& textB, double back,
                  double frame) {
    // A text given as an index is read from the mystery's book when the row is written; a text
    // cell ("" or a literal) is used as it stands.
    auto text = [&](const ZVRValue& cell) -> ZVRValue {
        if (cell.Kind() != VALUE_NUMBER) return cell;
        return ZVAt(game_objects::_transl, book)[ZVInt(cell)];
    };
    CALL(script_mystery_ext, step, location, text(textA), text(textB), back, frame);
}

void ScenarioTextStep(ZVObjectBase* self, ZVObjectBase* other, double step, const ZVRValue& location,
                      const ZVRValue& textA, const ZVRValue& textB, double back, double frame) {
    CALL(script_mystery_ext, step, location, textA, textB, back, frame);
}

}  // namespace mysteryflow
