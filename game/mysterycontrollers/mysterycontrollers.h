// The mystery controllers and map cards: the location card draw through which a run moves from
// card to card, the controllers that set each mystery up and show its intro card, and the map
// cards on which mysteries are played.
#pragma once

#include "game/game.h"
#include "game/mysterycontrollers/mysterycontrollers_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_mysterycontrollers)

// A text of a controller's row: entry k of a text record on the text holder, or none (false in
// the row: the empty text).
class QuestText {
public:
    QuestText(const SZVVar& record) : m_record(&record) {}  // NOLINT: a row's cell
    QuestText(bool) {}                                      // NOLINT: false, no text
    explicit operator bool() const { return m_record != nullptr; }
    ZVRValue operator[](int k) const;

private:
    const SZVVar* m_record = nullptr;
};

// A row of quest_controllers.tsv, one field per column (its header says what each holds).
struct QuestRow {
    const ZVRValue& number;
    const QuestText& name;
    const ZVRValue &image, &steps, &key, &music, &combat;
    const QuestText& intro;
    const ZVRValue &page0, &page1, &page2, &page3, &named;
    const QuestText& gossip;
    const SZVVar& steptable;
    const ZVRValue &type, &target, &goal;
    const QuestText& sidequest;
    const ZVRValue &prizetype, &prize;
    const QuestText& location;
    const ZVRValue &at, &solution, &halloween, &progress, &place, &special, &marker, &picture;
};
// The Create of a story mystery's controller that sets its mystery up in the common sequence.
void QuestCreate(ZVObjectBase* self, ZVObjectBase* other, const QuestRow& row);

// One step of the teacher mystery's step table (quest_teacher_steps.tsv): entry noteA of the
// mystery's book as the step's first note, entry noteB (or nothing, -1) as its second.
void TeacherStep(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& step, const ZVRValue& location,
                 const ZVRValue& noteA, const ZVRValue& noteB, const ZVRValue& back, const ZVRValue& book);

namespace quest {
// The start's effects that the older start leaves to its callers: the onyx medallion's two curses
// and free curse, and the mystery's timeline drawn from the run's option.
void OnyxMedallion(ZVObjectBase* self, ZVObjectBase* other);
void DrawTimeline(ZVObjectBase* self, ZVObjectBase* other);
// The run-state object's special place entries 0 to 4, the label (entry 3) made from entry 0 as
// it then stands: "#" and its text.
void SpecialPlace(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& name, const ZVRValue& deck,
                  const ZVRValue& marker, const ZVRValue& picture);
// The run-state object's solution fields: place, card, progress picture, and the short name copied
// from the controller's title.
void Solution(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& place, const ZVRValue& card,
              const ZVRValue& progress);
}  // namespace quest
