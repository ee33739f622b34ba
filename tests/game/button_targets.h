// Where the buttons' gamepad targets stand against where their presses are read. Every button
// script (clickable, clickable_text, clickable_ext) leaves a target (obj_clickable) for the frame,
// made by instance_create_depth from the button script's own frame, and reads a press inside the
// button's rectangle moved by the calling screen's place (x + x1 < pointer < x + x2, y likewise):
// clickable and clickable_text keep that rectangle in the screen (clickerx1 ...) just before
// making the target; clickable_ext makes its target at (x1, y1), the rectangle's size.
//
// While a ButtonTargets lives, every target made is noted with the move its press adds, and
// checked once its script has given it its size and it rests (stood where it stood in the frame
// before): its centre, where the gamepad's pointer goes, inside the room and inside the rectangle
// the press reads. The faults found are kept, each once.
#pragma once

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runner/core/builtin_registry.h"
#include "runner/core/runner_state.h"
#include "runner/core/stack_trace.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "tests/game/booted_game.h"

class ButtonTargets {
public:
    explicit ButtonTargets(const PlayHarness& play) : m_play(play) {
        s_current = this;
        for (int32_t i = 0; i < g_BuiltinRegistry.the_numb; ++i)
            if (std::strcmp(g_BuiltinRegistry.the_functions[i].f_name, "instance_create_depth") == 0) {
                m_index = i;
                m_saved = g_BuiltinRegistry.the_functions[i].f_routine;
                g_BuiltinRegistry.the_functions[i].f_routine = &Note;
            }
    }
    ~ButtonTargets() {
        if (m_index >= 0) g_BuiltinRegistry.the_functions[m_index].f_routine = m_saved;
        s_current = nullptr;
    }
    ButtonTargets(const ButtonTargets&) = delete;
    ButtonTargets& operator=(const ButtonTargets&) = delete;

    // The targets checked so far, and the faults: "<screen> \"<button>\": <what>", each once.
    int Checked() {
        CheckPending();
        return m_checked;
    }
    std::vector<std::string> Faults() {
        CheckPending();
        return std::vector<std::string>(m_faults.begin(), m_faults.end());
    }
    // The buttons seen, by screen (the object that drew them).
    std::set<std::string> Seen() {
        CheckPending();
        return m_seen;
    }

private:
    // A target made, and the rectangle its button's press reads (room positions).
    struct Pending {
        int32_t target;
        std::string screen;
        double left, top, right, bottom;  // right and bottom < left: the target's own size
        int64_t frame;
    };
    struct Place {
        double left, top, width, height, pressLeft, pressTop, pressRight, pressBottom;
        bool operator==(const Place&) const = default;
    };
    struct Last {
        int64_t frame;
        Place place;
    };

    static void Note(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args) {
        ButtonTargets* targets = s_current;
        targets->m_saved(result, self, other, argc, args);
        if (argc < 4 || ZVInt(args[3]) != game_objects::obj_clickable) return;
        // The last target has its size by now (and any later move): its script went on after it.
        targets->CheckPending();
        CInstance* screen = dynamic_cast<CInstance*>(self);
        if (screen == nullptr) return;
        const char* script = SZVStackTrace::s_pStart != nullptr ? SZVStackTrace::s_pStart->pName : "";
        auto var = [&](const char* name) { return Number(targets->m_play.Var(screen, name)); };
        Pending pending;
        pending.target = ZVInt(result);
        CObjectKF* object = Object_Data(screen->i_objectindex);
        pending.screen = object != nullptr ? object->GetName() : std::to_string(screen->i_objectindex);
        if (std::strcmp(script, "vql_Script_clickable_ext") == 0) {
            // clickable_ext makes its target at (x1, y1), the size of its rectangle.
            pending.left = screen->i_x + Number(args[0]);
            pending.top = screen->i_y + Number(args[1]);
            pending.right = pending.bottom = -1e9;
        } else {
            // clickable and clickable_text kept their rectangle in the screen just before.
            pending.left = screen->i_x + var("clickerx1");
            pending.top = screen->i_y + var("clickery1");
            pending.right = screen->i_x + var("clickerx2");
            pending.bottom = screen->i_y + var("clickery2");
        }
        pending.frame = targets->m_play.Frame();
        targets->m_pending.push_back(pending);
    }

    void CheckPending() {
        if (m_pending.empty()) return;
        std::map<int32_t, CInstance*> live;
        for (CInstance* target : m_play.Instances(game_objects::obj_clickable))
            live[target->InstanceId()] = target;
        const double roomWidth = g_RunnerState.runRoom != nullptr ? g_RunnerState.runRoom->m_width : 0;
        const double roomHeight = g_RunnerState.runRoom != nullptr ? g_RunnerState.runRoom->m_height : 0;
        for (Pending p : m_pending) {
            auto found = live.find(p.target);
            if (found == live.end()) continue;
            CInstance* target = found->second;
            const std::string id = Text(m_play.Var(target, "strin"));
            const double left = target->i_x, top = target->i_y;
            const double width = Number(m_play.Var(target, "image_xscale")),
                         height = Number(m_play.Var(target, "image_yscale"));
            if (p.right < p.left) {
                p.right = p.left + width;
                p.bottom = p.top + height;
            }
            const std::string name = p.screen + " \"" + id + "\"";
            m_seen.insert(name);
            ++m_checked;
            // A target that slides (a screen coming in) is pressed once it rests: where it stood in
            // the frame before too.
            const Place place{left, top, width, height, p.left, p.top, p.right, p.bottom};
            auto last = m_last.find(name);
            const bool resting =
                last != m_last.end() && last->second.frame + 1 == p.frame && last->second.place == place;
            m_last[name] = Last{p.frame, place};
            if (!resting) continue;
            // The pointer goes to the target's centre, and the press test reads inside the
            // rectangle, edges excluded.
            const double centreX = left + width / 2, centreY = top + height / 2;
            if (!(centreX >= 0 && centreX < roomWidth && centreY >= 0 && centreY < roomHeight))
                m_faults.insert(name + ": its target's centre (" + Shown(centreX) + ", " + Shown(centreY) +
                                ") lies outside the room");
            if (!(p.left < centreX && centreX < p.right && p.top < centreY && centreY < p.bottom))
                m_faults.insert(name + ": its press is read in (" + Shown(p.left) + ", " + Shown(p.top) +
                                ")-(" + Shown(p.right) + ", " + Shown(p.bottom) +
                                "), its target's centre is (" + Shown(centreX) + ", " + Shown(centreY) + ")");
        }
        m_pending.clear();
    }
    static std::string Shown(double value) {
        const double whole = std::round(value);
        return whole == value ? std::to_string(static_cast<long long>(whole)) : std::to_string(value);
    }

    static inline ButtonTargets* s_current = nullptr;
    const PlayHarness& m_play;
    int32_t m_index = -1;
    TRoutine m_saved = nullptr;
    std::vector<Pending> m_pending;
    std::set<std::string> m_faults, m_seen;
    std::map<std::string, Last> m_last;
    int m_checked = 0;
};
