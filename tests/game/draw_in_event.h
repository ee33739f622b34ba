// Test support: drawing code run where the game runs it, inside a Draw event. While a DrawInEvent
// lives, the backdrop object `underload` (which no room of the development data places) stands at
// (0, 0) and its Draw event runs the test's code in place of its own, with the instance as self;
// the next steps draw what that code draws.
#pragma once

#include <functional>
#include <utility>

#include "runner/core/code_entry.h"
#include "runner/core/vars_table.h"
#include "runner/object/event_record.h"
#include "runner/object/object_definition.h"
#include "tests/game/booted_game.h"

class DrawInEvent {
public:
    DrawInEvent(const PlayHarness& play, std::function<void(CInstance*)> draw) {
        CObjectKF* object = Object_Data(game_objects::underload);
        CEvent* event = object != nullptr ? object->GetEventDirect(8, 0) : nullptr;
        if (event == nullptr || event->e_code == nullptr || event->e_code->i_pFunc == nullptr) {
            ADD_FAILURE() << "the backdrop object has no compiled Draw event";
            return;
        }
        m_entry = event->e_code->i_pFunc;
        m_saved = m_entry->pEventFunc;
        m_entry->pEventFunc = &Run;
        s_draw = std::move(draw);
        m_instance = CreateInstance(play, 0, 0, game_objects::underload);
    }
    ~DrawInEvent() {
        if (m_instance != nullptr) {
            ZVRValue id(m_instance->InstanceId());
            ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
        }
        if (m_entry != nullptr) m_entry->pEventFunc = m_saved;
        s_draw = nullptr;
    }
    DrawInEvent(const DrawInEvent&) = delete;
    DrawInEvent& operator=(const DrawInEvent&) = delete;

    CInstance* Instance() const { return m_instance; }

private:
    static void Run(ZVObjectBase* self, ZVObjectBase*) {
        if (s_draw) s_draw(static_cast<CInstance*>(self));
    }
    static inline std::function<void(CInstance*)> s_draw;
    SZVCodeFunc* m_entry = nullptr;
    PFUNC_ZVC_EVENT m_saved = nullptr;
    CInstance* m_instance = nullptr;
};
