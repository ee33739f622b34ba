// Test support for the event cards: a run started as a player starts one, its mystery's map card
// opened as a visit's end opens it, and then the cards dealt in its place, made as a deck's deal
// makes them, at (0, 0), their die written after their Create. A continue press that ends a card
// brings the map card back.
#pragma once

#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/eventengine/eventengine.h"
#include "game/events_school/events_school.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/run_fixture.h"
#include "tests/support/builtin_call.h"

class EventRunTest : public RunFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartRun(kSeed, 0, 2));
        run = play.Find(game_objects::overload);
        screen = RunScreen();
        ASSERT_NE(run, nullptr);
        ASSERT_NE(screen, nullptr);
        // The mystery the map card runs; the cards dealt here stand where its investigation would.
        ASSERT_NE(OpenMap(), nullptr);
        for (int32_t object : {game_objects::o_card_map, game_objects::o_curtain_big})
            for (CInstance* instance : play.Instances(object)) Remove(instance);
        // The threat rule on, every district at level 0; the investigator's stats at 5, stamina and
        // reason at 10.
        play.SetGlobal("mechanics_threat", ZVRValue(true));
        play.SetGlobal("spell_shroud", ZVRValue(0));
        for (const char* stat : {"strength", "dexterity", "perception", "knowledge", "charisma", "luck"})
            play.SetGlobal(stat, ZVRValue(5));
        for (const char* global : {"body", "sanity"}) play.SetGlobal(global, ZVRValue(10));
        for (const char* global : {"doom", "experience", "funds"}) play.SetGlobal(global, ZVRValue(0));
        SetThreat(0);
        // The map card's stand-in counts the days its clock passes in `day`, which nothing built
        // starts; continue presses move the clock on.
        play.SetGlobal("day", ZVRValue(1));
        play.Step();
    }
    static constexpr uint32_t kSeed = 7;

    // The run's deck `deck` holds `card` alone, next to deal.
    void OnlyCard(const char* deck, const char* current, const char* max, int32_t card) {
        std::vector<RValue> none;
        ZVRValue list(CallBuiltin("ds_list_create", none));
        std::vector<RValue> add = {list, ZVRValue(card)};
        CallBuiltin("ds_list_add", add);
        play.SetVar(run, deck, list);
        play.SetVar(run, current, ZVRValue(0));
        play.SetVar(run, max, ZVRValue(0));
    }
    // Every district's threat level.
    void SetThreat(int level) {
        for (int32_t location = 1; location <= 10; ++location) ZVGlobal(g_VAR_map_threat)[location] = level;
    }
    // The card `object` made at (0, 0) as a deck deals it; its die, when given, written after its
    // Create.
    CInstance* Deal(int32_t object, int roll = 0) {
        CInstance* card = CreateInstance(play, 0, 0, object);
        if (card != nullptr && roll > 0) play.SetVar(card, "roll", ZVRValue(roll));
        return card;
    }
    static void Remove(CInstance* instance) { ZVVQL_instance_destroy(instance, instance, 0, nullptr); }
    // A row of a card's text record, as the window shows it.
    std::string Row(const char* record, int row) const {
        return Text(play.Var(play.Find(game_objects::_transl), record)[row]);
    }
    std::string Label(CInstance* card, int option) const { return Text(play.Var(card, "event")[option][0]); }
    double Global(const char* name) const { return Number(play.Global(name)); }
    double CardVar(CInstance* card, const char* name) const { return Number(play.Var(card, name)); }
    // A left press at the room position (x, y) for one step.
    void Press(int32_t x, int32_t y) {
        play.PressMouseInRoom(1, x, y);
        play.Step();
        play.ReleaseMouse(1);
    }

    bool Alive(CInstance* card) const { return play.Holds(card); }

    // The cards an option grants, counted in the investigator's rows: items, statuses (injuries,
    // curses, treatments), spells, and perks and allies.
    struct Grant {
        int items = 0, statuses = 0, spells = 0, allies = 0;
        static const Grant kNone, kItem, kInjury, kSpell, kAlly;
    };
    // What follows an option: its continue button and where it leads (back to the visit's screen,
    // the otherworld's next card, a fight, an ending, the lighthouse's next step), or the card
    // staying as it was (a guarded option under its marked layout).
    enum class After { kVisit, kOtherworld, kFight, kEnding, kClimb, kStays };
    // One option of a card as a player meets it: the run state the card is dealt in (globals, each
    // 0 again for the next row but the stats, which go back to 5), the die written after its
    // Create and the button pressed; then whether the test passed (1, 0, or -1 where none is
    // made), what changed of experience, STAMINA, REASON, doom and funds over the option and its
    // continue press, the cards granted (from before the deal: a card may grant one as it opens),
    // what the continue button leads to (the fight's enemy, the ending's object) and one more
    // global's change.
    struct Outcome {
        const char* what;
        int32_t card;
        std::vector<std::pair<const char*, double>> globals;
        int roll, button;
        int passed;
        double experience, body, sanity, doom, funds;
        Grant grant;
        After after;
        int32_t enemy = 0;
        std::pair<const char*, double> also = {nullptr, 0};
    };
    // Plays every row: a fresh start for each (nothing left of the last one), the card dealt, its
    // option pressed (a one-press card's only button is its continue button), then the continue
    // button, and what changed compared with the row. The otherworld's deck deals a card of its
    // own, with no enemy due; a row leading on the climb plays it as the lighthouse's mystery at its
    // first step.
    void PlayOutcomes(std::span<const Outcome> rows);
    // A card of a sweep: dealt with the die at 3, its option `button` pressed, then its continue
    // button, which leads on as `next` says.
    struct Sweep {
        int32_t card;
        int button;
        After next;
        int32_t enemy = 0;
    };
    // Every card of the sweep, each after a fresh start, to its continue button and beyond.
    void PlaySweep(std::span<const Sweep> cards);
    static constexpr int32_t kOtherworldCard = card_objects::evt_045_schoolkitchen;
    // The instances a card leaves behind that the next card must not meet.
    static std::vector<int32_t> LeftBehind();
    // The otherworld's deck holds kOtherworldCard alone, and no enemy is due there.
    void PrepareOtherworld();
    // The card's option `button` pressed, then its continue button (a one-press card's only button
    // is both); `passed` is the test's verdict to see, or -1.
    void PlayThrough(CInstance* card, int button, After after, int passed);
    // The visit's place for the next card: the lighthouse's climb at its first step, or `place`.
    void ClimbOrVisit(bool climb, const ZVRValue& place);
    // What the last continue press led to stands, as `after` says.
    void ExpectLeadsOn(After after, int32_t enemy);

    CInstance* run = nullptr;
    CInstance* screen = nullptr;
};

inline const EventRunTest::Grant EventRunTest::Grant::kNone{};
inline const EventRunTest::Grant EventRunTest::Grant::kItem{1, 0, 0, 0};
inline const EventRunTest::Grant EventRunTest::Grant::kInjury{0, 1, 0, 0};
inline const EventRunTest::Grant EventRunTest::Grant::kSpell{0, 0, 1, 0};
inline const EventRunTest::Grant EventRunTest::Grant::kAlly{0, 0, 0, 1};

inline std::vector<int32_t> EventRunTest::LeftBehind() {
    return {game_objects::o_card_map,
            game_objects::o_item_small,
            game_objects::o_status_small,
            game_objects::o_spell_small,
            game_objects::o_perk_small,
            game_objects::o_investigating,
            kOtherworldCard};
}

inline void EventRunTest::PrepareOtherworld() {
    OnlyCard("otherworld_deck", "currentcard_otherworld", "maxcard_otherworld", kOtherworldCard);
    play.SetVar(run, "howoften_otherworld_enemies", ZVRValue(5));
}

inline void EventRunTest::ClimbOrVisit(bool climb, const ZVRValue& place) {
    play.SetGlobal("mystery_location", climb ? ZVString("lighthouse") : place);
    if (climb) play.SetGlobal("mystery_timer", ZVRValue(0));
}

inline void EventRunTest::PlayThrough(CInstance* card, int button, After after, int passed) {
    const int32_t id = card->InstanceId();
    const double layout = CardVar(card, "event_choices");
    const bool onePress = layout == 1 && Label(card, 1) == Row("evt_resolve", 0);
    // The otherworld's screen stands its introduction before the window: a first press ends it.
    const ZVRValue intro = play.Var(card, "intro");
    if (intro.Kind() != VALUE_UNDEFINED && intro.Kind() != VALUE_UNSET && Number(intro) == 0) {
        Press(256, 144);
        play.Step();
    }
    if (!onePress) {
        PressOption(card, button);
        // A single button with a label of the card's own that closes the event at once.
        if (layout == 1 && !play.HoldsId(id)) {
            play.Step(2);
            return;
        }
        if (after == After::kStays) {
            EXPECT_EQ(CardVar(card, "event_choices"), layout) << "a guarded option does nothing";
            EXPECT_TRUE(Alive(card));
            return;
        }
        ASSERT_EQ(CardVar(card, "event_choices"), 1) << "the outcome leaves its continue button";
        if (passed >= 0) {
            EXPECT_EQ(CardVar(card, "passed"), passed);
        }
        play.Step(2);
    }
    PressOption(card, 1);
    play.Step(2);
    EXPECT_FALSE(play.HoldsId(id)) << "the continue button ends the card";
}

inline void EventRunTest::ExpectLeadsOn(After after, int32_t enemy) {
    switch (after) {
        case After::kVisit:
            EXPECT_EQ(play.Instances(game_objects::o_card_map).size(), 1u) << "back to the map card";
            break;
        case After::kOtherworld:
            EXPECT_TRUE(play.Instances(game_objects::o_card_map).empty());
            EXPECT_EQ(play.Instances(kOtherworldCard).size(), 1u) << "the otherworld's next card";
            break;
        case After::kFight:
        case After::kEnding:
            EXPECT_EQ(play.Instances(enemy).size(), 1u) << "the fight's enemy, or the ending";
            EXPECT_TRUE(play.Instances(game_objects::o_card_map).empty());
            break;
        case After::kClimb: {
            std::vector<CInstance*> steps = play.Instances(game_objects::o_investigating);
            ASSERT_EQ(steps.size(), 1u) << "the climb's next step";
            EXPECT_EQ(Number(play.Var(steps[0], "location")), 20) << "the lighthouse's deck";
            EXPECT_TRUE(play.Instances(game_objects::o_card_map).empty());
            break;
        }
        case After::kStays:
            break;
    }
}

inline void EventRunTest::PlaySweep(std::span<const Sweep> cards) {
    PrepareOtherworld();
    const size_t printed = play.Console().size();
    const ZVRValue place(play.Global("mystery_location"));
    std::vector<int32_t> left = LeftBehind();
    for (const Sweep& c : cards) {
        left.push_back(c.card);
        if (c.enemy != 0) left.push_back(c.enemy);
    }
    for (const Sweep& c : cards) {
        SCOPED_TRACE(c.card);
        for (int32_t object : left)
            for (CInstance* instance : play.Instances(object)) Remove(instance);
        // Stamina and reason as a run has them, so no continue press opens an ending.
        for (const char* global : {"body", "sanity"}) play.SetGlobal(global, ZVRValue(10));
        ClimbOrVisit(c.next == After::kClimb, place);
        play.Step();
        CInstance* card = Deal(c.card, 3);
        ASSERT_NE(card, nullptr);
        play.Step(3);
        PlayThrough(card, c.button, c.next, -1);
        ExpectLeadsOn(c.next, c.enemy);
    }
    play.SetGlobal("mystery_location", place);
    const std::string said = play.Console().substr(printed);
    EXPECT_EQ(said.find("ERROR"), std::string::npos) << "no script error on the console:\n" << said;
}

inline void EventRunTest::PlayOutcomes(std::span<const Outcome> rows) {
    PrepareOtherworld();
    // The rows' random draws (the curse an injury row deals, whose effect counts) from one seed,
    // whatever the way to the map drew before.
    play.Seed(kSeed);
    const std::set<std::string> kStats = {"strength",  "dexterity", "perception",
                                          "knowledge", "charisma",  "luck"};
    std::set<std::string> named = {"number_of_spells", "backstory"};
    std::vector<int32_t> left = LeftBehind();
    for (const Outcome& row : rows) {
        for (const auto& [global, value] : row.globals) named.insert(global);
        if (row.also.first != nullptr) named.insert(row.also.first);
        left.push_back(row.card);
        if (row.enemy != 0) left.push_back(row.enemy);
    }
    const ZVRValue place(play.Global("mystery_location"));
    const char* const kCounted[] = {"experience", "body", "sanity", "doom", "funds"};
    const int32_t kRows[] = {game_objects::o_item_small, game_objects::o_status_small,
                             game_objects::o_spell_small, game_objects::o_perk_small};
    const char* const kGranted[] = {"items", "statuses", "spells", "perks and allies"};
    for (const Outcome& row : rows) {
        SCOPED_TRACE(row.what);
        for (int32_t object : left)
            for (CInstance* instance : play.Instances(object)) Remove(instance);
        for (const std::string& global : named)
            play.SetGlobal(global.c_str(), ZVRValue(kStats.count(global) ? 5 : 0));
        for (const char* global : {"body", "sanity"}) play.SetGlobal(global, ZVRValue(10));
        // No experience carried from the rows before: a level-up would take its share.
        play.SetGlobal("experience", ZVRValue(0));
        for (const auto& [global, value] : row.globals) play.SetGlobal(global, ZVRValue(value));
        ClimbOrVisit(row.after == After::kClimb, place);
        play.Step();

        std::vector<size_t> rowsBefore;
        for (int32_t object : kRows) rowsBefore.push_back(play.Instances(object).size());
        CInstance* card = Deal(row.card, row.roll);
        ASSERT_NE(card, nullptr);
        play.Step(3);
        std::vector<double> before;
        for (const char* global : kCounted) before.push_back(Global(global));
        const double also = row.also.first != nullptr ? Global(row.also.first) : 0;
        PlayThrough(card, row.button, row.after, row.passed);
        const double expected[] = {row.experience, row.body, row.sanity, row.doom, row.funds};
        for (size_t k = 0; k < std::size(kCounted); ++k)
            EXPECT_EQ(Global(kCounted[k]) - before[k], expected[k]) << kCounted[k];
        if (row.also.first != nullptr) {
            EXPECT_EQ(Global(row.also.first) - also, row.also.second) << row.also.first;
        }
        const int granted[] = {row.grant.items, row.grant.statuses, row.grant.spells, row.grant.allies};
        for (size_t k = 0; k < std::size(kRows); ++k)
            EXPECT_EQ(static_cast<int>(play.Instances(kRows[k]).size()) - static_cast<int>(rowsBefore[k]),
                      granted[k])
                << kGranted[k];
        ExpectLeadsOn(row.after, row.enemy);
    }
    play.SetGlobal("mystery_location", place);
}
