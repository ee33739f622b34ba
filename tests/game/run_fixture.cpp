// The run fixture's way through the game's screens; see run_fixture.h.
#include "tests/game/run_fixture.h"

#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/mysterycontrollers/mysterycontrollers.h"
#include "game/runstate/runstate.h"
#include "game/townmap/townmap.h"
#include "runner/object/instance_commands.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/sprite/sprite_table.h"
#include "tests/game/draw_in_event.h"
#include "tests/support/builtin_call.h"

namespace {
// Investigator n's button on the character screen is "char" and n + 1 in two digits ("char01"
// for investigator 0); investigator 14, the stranger, is "char00".
std::string InvestigatorButton(int investigator) {
    // The number is padded only below ten: investigator 8 gives 9 and "char09", investigator 9
    // gives 10 and "char10", and 14 is caught before the addition, so it never asks for "char15".
    int number = investigator == 14 ? 0 : investigator + 1;
    return (number < 10 ? "char0" : "char") + std::to_string(number);
}

// The old gods' buttons on the god page, by god number.
const char* OldGodButton(int god) {
    // The array index is the god number, so the null entries at 0 and 8 must stay: they keep
    // "herald" at 9 and "zal" at 10, and they make PickOldGod turn those two numbers down.
    static const char* const kButtons[] = {nullptr, "zhectast", "ithotu",  "athyolazsth",
                                           "gozoo", "ygothaeg", "atorasu", "kturufu",
                                           nullptr, "herald",   "zal"};
    // The range is tested before the array is read, so a negative number or one above 10 gives
    // null, just as the two empty entries do.
    return god >= 0 && god <= 10 ? kButtons[god] : nullptr;
}

// The old-god cards that summon_end puts up (the nine gods and the dormant god).
constexpr int32_t kGodCards[] = {game_objects::cardgod_zhectast, game_objects::cardgod_ithotu,
                                 game_objects::cardgod_athyola,  game_objects::cardgod_gozu,
                                 game_objects::cardgod_ygothaeg, game_objects::cardgod_atorasu,
                                 game_objects::cardgod_kturufu,  game_objects::cardgod_herald,
                                 game_objects::cardgod_3al,      game_objects::cardgod_random};

// The stem of a location's deck variables on the run holder ("hospital" for hospital_deck,
// currentcard_hospital, ...), by location number; null for a location without a deck.
const char* DeckStem(int location) {
    // Indexed by location number: 3 gives "hospital" and 9 gives "apartments", while 0 and 8 have
    // no stem. ArrangeDeck builds its variable names from these words, so they must match the run
    // holder's spelling.
    static const char* const kStems[] = {nullptr,  "downtown", "school",  "hospital", "seaside",
                                         "forest", "manor",    "village", nullptr,    "apartments"};
    return location >= 0 && location <= 9 ? kStems[location] : nullptr;
}

}  // namespace

// Picks the list name from the number held in entry 1 of the run's special_location. Any other
// number gives null, which is what the record written by TakeMystery gives, since its entry 1 is
// 0.
const char* RunPlayer::SpecialDeck(CInstance* run) {
    const double code = Number(ZVRValue(ZVVar(run, g_VAR_special_location)[1]));
    if (code == 91) return "special_morbidschool";
    if (code == 151) return "special_killerencounter";
    if (code == 1408) return "special_lockedapartment";
    return nullptr;
}

namespace {
// Mystery 3's solution card, q003_abnormal_end_normal, and its map's progress picture (the
// mystery a fight's run takes).
constexpr int32_t kMystery3Solution = 109;
constexpr int32_t kMystery3Progress = 209;
// The mystery controllers' parent, and the screens a mystery's place opens: the map cards and the
// mysteries' own screens (the hospital mystery's treatment card among them).
constexpr int32_t kQuestParent = 95;
// WaitForMysteryPlace tries these in order and returns the first one it finds, so the order
// decides if two of them stand at once.
constexpr int32_t kMysteryScreens[] = {game_objects::o_card_map,
                                       game_objects::o_card_map_endless,
                                       game_objects::q007_map,
                                       game_objects::q008_map,
                                       game_objects::q010_map,
                                       game_objects::q011_map,
                                       game_objects::o_pax_map,
                                       game_objects::q017_pax02_map,
                                       game_objects::q018_map,
                                       game_objects::o_velda_map,
                                       game_objects::card_action_treatment,
                                       game_objects::o_quest_007_end};

// Whether `object` is `ancestor` or one of its descendants.
bool Descends(int32_t object, int32_t ancestor) {
    // The walk starts at the object itself and follows the parent links upward, so an object
    // counts as its own ancestor. A null definition ends it with false.
    for (CObjectKF* definition = Object_Data(object); definition != nullptr;
         definition = definition->m_pParent)
        if (definition->m_nObjectIndex == ancestor) return true;
    return false;
}
// Whether `object` is an enemy: parent_newcombat or one of its children.
bool IsEnemy(int32_t object) {
    return Descends(object, game_objects::parent_newcombat);
}
// The live instances of `ancestor` and its descendants.
std::vector<CInstance*> LiveDescendants(int32_t ancestor) {
    // Gathers from the running room's active list and skips instances that are no longer live, so
    // one already destroyed but still linked is not counted. Without a running room the result is
    // empty.
    std::vector<CInstance*> found;
    if (g_RunnerState.runRoom == nullptr) return found;
    for (CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst; instance != nullptr;
         instance = instance->m_pNext)
        if (instance->IsLive() && Descends(instance->i_objectindex, ancestor)) found.push_back(instance);
    return found;
}
// Whether an instance is a card of the run screen's card layer (o_card or a child).
bool IsCard(CInstance* instance) {
    return Descends(instance->i_objectindex, game_objects::o_card);
}
}  // namespace

// Finds a clickable by its "strin" text and reads its scale as a size in room pixels: at (50, 20)
// with scales 100 and 30 the rectangle runs from (50, 20) to (150, 50). The first match wins, and
// no match gives an empty optional without failing the test, so callers may use it as a probe.
std::optional<RunPlayer::Rect> RunPlayer::Button(const std::string& id) const {
    for (CInstance* target : game.Instances(game_objects::obj_clickable)) {
        if (Text(game.Var(target, "strin")) != id) continue;
        double x = target->i_x, y = target->i_y;
        return Rect{x, y, x + Number(game.Var(target, "image_xscale")),
                    y + Number(game.Var(target, "image_yscale"))};
    }
    return std::nullopt;
}

// Looks for the button once a frame and presses its centre when two looks in a row find it in the
// same place, so a button still sliding in is not pressed halfway. True means that the press was
// made and the game still runs, not that the press had its effect; callers wait for that
// themselves.
bool RunPlayer::PressButton(const std::string& id, int frames) {
    std::optional<Rect> last;
    // The loop looks frames + 1 times but steps only frames times: with frames at 1 it looks,
    // steps and looks again, which is the least that can find a button at rest.
    for (int frame = 0; frame <= frames; ++frame) {
        std::optional<Rect> now = Button(id);
        if (now && last && *now == *last) {
            PressAt(now->CentreX(), now->CentreY());
            return !Ended(id.c_str());
        }
        // A frame without the button stores an empty value here, so a button that vanishes and
        // returns must be seen twice again.
        last = now;
        if (frame < frames) game.Step();
        if (Ended(id.c_str())) return false;
    }
    ADD_FAILURE() << "no button \"" << id << "\" within " << frames << " frames (room " << game.RoomIndex()
                  << ")";
    return false;
}

// Takes room coordinates, rounds them to the nearest whole pixel and lets two frames pass: one
// with the mouse button down and one after its release, so that the game sees both changes.
void RunPlayer::PressAt(double x, double y) {
    game.PressMouseInRoom(1, static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)));
    game.Step();
    game.ReleaseMouse(1);
    game.Step();
}

// Steps until the condition holds, the game ends or the frames run out. The condition is asked
// again after the stepping, so it must be free of side effects and give the same answer twice.
bool RunPlayer::WaitFor(const std::function<bool()>& done, const char* what, int frames) {
    // The end of the game is tested first, so the condition is not evaluated on a game that has
    // stopped.
    game.StepUntil([&] { return game.GameEnded() || done(); }, frames);
    if (Ended(what)) return false;
    if (done()) return true;
    // The failure message carries at most the last 2000 characters of the console: with 5000
    // characters it starts at 3000, and a shorter console is shown whole.
    const std::string& console = game.Console();
    ADD_FAILURE() << what << ": not within " << frames << " frames (room " << game.RoomIndex() << ")\n"
                  << console.substr(console.size() > 2000 ? console.size() - 2000 : 0);
    return false;
}

// Runs the given code inside one of the game's own events during a single step. The result tells
// only that an event was found and the game goes on; what the code achieved must be checked by the
// caller, through captured variables or a search for instances.
bool RunPlayer::InEvent(const std::function<void(CInstance*)>& code, const char* where) {
    {
        // The inner block ends the event object's life right after the step, before the end of the
        // game is looked at.
        DrawInEvent event(game, code);
        if (event.Instance() == nullptr) {
            ADD_FAILURE() << "no event to run " << where << " in";
            return false;
        }
        game.Step();
    }
    return !Ended(where);
}

// Reports the failure itself when the game has ended, so callers just return. Note the sense: true
// is the bad case.
bool RunPlayer::Ended(const char* where) const {
    if (!game.GameEnded()) return false;
    ADD_FAILURE() << "the game ended at " << where << ":\n" << game.EndReport();
    return true;
}

bool RunPlayer::SelectionScreenLeft() const {
    for (int32_t screen :
         {game_objects::cardgod_gameintro, game_objects::cardgod_character, game_objects::cardgod_godselect})
        if (!game.Instances(screen).empty()) return true;
    for (int32_t card : kGodCards)
        if (!game.Instances(card).empty()) return true;
    return false;
}

// The boot, the seed, the title's two presses (past the logo, past the title) and "new" on the
// live menu, then the set-up screen's display page: the newspaper page stands.
bool RunPlayer::Begin(uint32_t seed) {
    return BootGameToMenu(game) && FromTitle(seed);
}

bool RunPlayer::FromTitle(uint32_t seed) {
    // The seed is set before the first press, so the random draws made from the title onward start
    // from it.
    game.Seed(seed);
    // The logo and the title each give way to a press anywhere.
    const double middleX = g_RunnerState.runRoom->m_width / 2.0,
                 middleY = g_RunnerState.runRoom->m_height / 2.0;
    PressAt(middleX, middleY);
    PressAt(middleX, middleY);
    if (!PressButton("new")) return false;
    if (!WaitFor([&] { return game.Find(game_objects::o_loading) != nullptr; }, "the set-up screen"))
        return false;
    CInstance* setup = game.Find(game_objects::o_loading);
    // The display page comes first unless the settings ask not to show it again.
    if (Number(game.Var(setup, "state")) == 3 && !PressButton("continue")) return false;
    // The page is told by the set-up object's state number: 3 is the display page handled above
    // and 4 the newspaper page, from which both "customize" and "quickplay" are pressed.
    return WaitFor([&] { return Number(game.Var(setup, "state")) == 4; }, "the newspaper page");
}

// The introduction's pages, each press typing the page out or turning it, until the character
// screen stands.
bool RunPlayer::ThroughIntroduction() {
    auto intro = [&] { return game.Find(game_objects::cardgod_gameintro); };
    // The character screen is accepted as well, so a start that shows no introduction passes at
    // once instead of waiting the frames out.
    if (!WaitFor([&] { return intro() != nullptr || game.Find(game_objects::cardgod_character) != nullptr; },
                 "the introduction"))
        return false;
    // Its pages cover the room and take a press anywhere.
    const double middleX = g_RunnerState.runRoom->m_width / 2.0,
                 middleY = g_RunnerState.runRoom->m_height / 2.0;
    // The number of presses is not known beforehand, so the loop goes on until the introduction is
    // gone. The limit of 20 keeps an introduction that ignores presses from hanging the test.
    for (int press = 0; press < 20 && intro() != nullptr; ++press) PressAt(middleX, middleY);
    // Asked before the introduction is looked for, so that an ended game is reported as such and
    // not as an introduction that would not close.
    if (Ended("the introduction")) return false;
    if (intro() != nullptr) {
        ADD_FAILURE() << "the introduction did not end";
        return false;
    }
    return true;
}

// The god card's "continue", which hands the god to the run screen, and the run's start values;
// then no selection screen stands.
bool RunPlayer::ThroughGodCard() {
    // Finds whichever god's card stands, because a quick run does not choose its god and cannot
    // name the card to expect.
    auto card = [&] {
        for (int32_t object : kGodCards)
            if (CInstance* instance = game.Find(object)) return instance;
        // The cast is needed because both returns of the lambda must have the same type; a bare
        // nullptr would not compile beside the instance pointer.
        return static_cast<CInstance*>(nullptr);
    };
    if (!WaitFor([&] { return card() != nullptr; }, "the god card")) return false;
    if (!PressButton("continue")) return false;
    if (!WaitFor([&] { return card() == nullptr; }, "the god card's end")) return false;
    // The summoning's end set the run screen's timer for the run's start values (stamina and
    // reason full); the run has started once it has run out.
    CInstance* screen = game.Find(game_objects::o_newgod);
    if (screen == nullptr) {
        ADD_FAILURE() << "no run screen";
        return false;
    }
    // The alarm counts down frame by frame, so zero or below means that it is no longer pending.
    // The extra frame after it lets the screen settle before the last checks.
    if (!WaitFor([&] { return ZVAlarm(screen, 10) <= 0; }, "the run's start values")) return false;
    game.Step();
    if (Ended("the run screen")) return false;
    if (SelectionScreenLeft()) {
        ADD_FAILURE() << "a selection screen stands over the run screen";
        return false;
    }
    return true;
}

// Goes from the boot through the newspaper page, the content-pack page (state 0) and the seed-word
// page (state 1) to room 4. Both set-up pages use a button called "next", so the wait between the
// presses is what keeps the second press from landing on the first page.
bool RunPlayer::EnterRunRoom(uint32_t seed) {
    if (!Begin(seed) || !PressButton("customize")) return false;
    CInstance* setup = game.Find(game_objects::o_loading);
    if (!WaitFor([&] { return Number(game.Var(setup, "state")) == 0; }, "the content-pack page"))
        return false;
    if (!PressButton("next")) return false;
    if (!WaitFor([&] { return Number(game.Var(setup, "state")) == 1; }, "the seed-word page")) return false;
    // The seed word as the dials show it (the generator set them).
    if (!PressButton("next")) return false;
    return WaitFor([&] { return game.RoomIndex() == 4; }, "the run room");
}

// ThroughIntroduction returns as soon as the introduction is gone, which may be before the
// character screen is up, hence the second wait.
bool RunPlayer::PassIntroduction() {
    return ThroughIntroduction() &&
           WaitFor([&] { return game.Find(game_objects::cardgod_character) != nullptr; },
                   "the character screen");
}

bool RunPlayer::PickInvestigator(int investigator) {
    return PassIntroduction() && ChooseInvestigator(investigator);
}

// Needs the character screen to be standing. The first press picks the investigator and "continue"
// confirms the choice.
bool RunPlayer::ChooseInvestigator(int investigator) {
    if (!PressButton(InvestigatorButton(investigator)) || !PressButton("continue")) return false;
    return WaitFor([&] { return game.Find(game_objects::cardgod_godselect) != nullptr; },
                   "the old-god screen");
}

// Needs the old-god screen that ChooseInvestigator leaves open. The button name is looked up
// before anything is pressed, so a wrong god number leaves the game where it was.
bool RunPlayer::PickOldGod(int god) {
    const char* godButton = OldGodButton(god);
    if (godButton == nullptr) {
        ADD_FAILURE() << "no old god " << god;
        return false;
    }
    if (!OpenGodPage()) return false;
    CInstance* gods = game.Find(game_objects::cardgod_godselect);
    if (!PressButton(godButton)) return false;
    // The pick is checked against the screen's own number: god 4 presses "gozoo" and goes on only
    // when the screen's god is 4, so a mismatch in the button table shows up here and not as a run
    // with another god.
    if (!WaitFor([&] { return Number(game.Var(gods, "god")) == god; }, "the god's pick")) return false;
    if (!PressButton("game_continue")) return false;
    return ThroughGodCard();
}

// Two stages, each confirmed by a variable of the screen: "start" brings page to 1, and the press
// on the picture brings card_intro to 1. Only then can PickOldGod look for the gods' buttons.
bool RunPlayer::OpenGodPage() {
    CInstance* gods = game.Find(game_objects::cardgod_godselect);
    if (gods == nullptr) {
        ADD_FAILURE() << "no old-god screen";
        return false;
    }
    if (!PressButton("start")) return false;
    if (!WaitFor([&] { return Number(game.Var(gods, "page")) == 1; }, "the intro card")) return false;
    // The intro card takes a press anywhere on the screen's picture.
    CSprite* picture = Sprite_Data(ZVInt(ZVRValue(ZVSpriteIndex(gods))));
    if (picture == nullptr) {
        ADD_FAILURE() << "the old-god screen has no picture";
        return false;
    }
    // Instance position minus sprite origin is the picture's top left corner, and half the size
    // leads to its middle: x 100, origin 20 and width 200 give 180. The sprite is taken at its
    // unscaled size.
    PressAt(gods->i_x - picture->m_xOrigin + picture->m_width / 2.0,
            gods->i_y - picture->m_yOrigin + picture->m_height / 2.0);
    return WaitFor([&] { return Number(game.Var(gods, "card_intro")) == 1; }, "the god page");
}

// Each stage leaves the screen that the next one needs, and the first failure stops the chain, so
// later stages do not press buttons on the wrong screen.
bool RunPlayer::StartRun(uint32_t seed, int investigator, int god) {
    return EnterRunRoom(seed) && PickInvestigator(investigator) && PickOldGod(god);
}

bool RunPlayer::QuickRun(uint32_t seed) {
    return Begin(seed) && QuickPlay();
}

// For a game that is already on its way to the menu: it waits for room 2 instead of booting, with
// the longer frame limit of a boot.
bool RunPlayer::QuickRunFromMenu(uint32_t seed) {
    if (!WaitFor([&] { return game.RoomIndex() == 2; }, "the menu room", booted_game::kBootFrames))
        return false;
    return FromTitle(seed) && QuickPlay();
}

// Needs the newspaper page. A quick run meets neither the character screen nor the old-god screen
// here, so the introduction is followed directly by the god card.
bool RunPlayer::QuickPlay() {
    if (!PressButton("quickplay")) return false;
    if (!WaitFor([&] { return game.RoomIndex() == 4; }, "the run room")) return false;
    if (!ThroughIntroduction()) return false;
    return ThroughGodCard();
}

CInstance* RunPlayer::StartMystery(int32_t controller) {
    // mysteryboard_new: the controller, whose Create runs at once, and the curtains.
    if (!InEvent(
            [&](CInstance*) {
                CreateInstance(game, 0, 0, controller);
                game.SetGlobal("chosen_mystery", ZVRValue(1));
                CreateInstance(game, 0, 0, game_objects::o_curtain);
                CreateInstance(game, 0, 0, game_objects::o_curtain_big);
            },
            "the mystery's start"))
        return nullptr;
    // The controller is looked up after the step has ended, not kept from its creation, so one
    // that did not outlive that frame counts as a failed start and gives null.
    CInstance* started = game.Find(controller);
    if (started == nullptr) ADD_FAILURE() << "no controller " << controller << " after its start";
    return started;
}

// Needs exactly one mystery controller, because the page count and the page number are read from
// it. Returns the screen that the mystery opens, or null with the failure already reported.
CInstance* RunPlayer::PassMysteryIntro() {
    std::vector<CInstance*> controllers = LiveDescendants(kQuestParent);
    if (controllers.size() != 1) {
        ADD_FAILURE() << controllers.size() << " mystery controllers stand, not one";
        return nullptr;
    }
    CInstance* controller = controllers[0];
    // With maxpart at 3 the loop presses "continue_quest" three times and sees part become 1, 2
    // and 3 before "start" is pressed; with 0 it goes straight to "start".
    const int pages = ZVInt(game.Var(controller, "maxpart"));
    for (int page = 0; page < pages; ++page) {
        if (!PressButton("continue_quest")) return nullptr;
        // The pages share one button name, so the wait for the page number keeps a second press
        // from falling on the page that is just being left.
        if (!WaitFor([&] { return Number(game.Var(controller, "part")) == page + 1; }, "the next intro page"))
            return nullptr;
    }
    if (!PressButton("start")) return nullptr;
    return WaitForMysteryPlace();
}

// The draw script runs as a card, so a plain o_card is created to act as its caller. It is given 0
// here, where FightDealt passes the number of a location.
bool RunPlayer::EndVisit() {
    return InEvent(
        [&](CInstance*) {
            CInstance* card = CreateInstance(game, 0, 0, game_objects::o_card);
            if (card != nullptr) RunScript(vql_Script_draw_card, card, {ZVRValue(0)});
        },
        "the visit's end");
}

CInstance* RunPlayer::ReturnToMysteryPlace() {
    if (!EndVisit()) return nullptr;
    return WaitForMysteryPlace();
}

CInstance* RunPlayer::WaitForMysteryPlace() {
    auto opened = [&]() -> CInstance* {
        // While a controller still stands the intro is not over, so a screen that is already there
        // does not count yet.
        if (!LiveDescendants(kQuestParent).empty()) return nullptr;
        for (int32_t screen : kMysteryScreens)
            if (CInstance* instance = game.Find(screen)) return instance;
        return nullptr;
    };
    // The map cards take presses once the run screen counts them as the open card.
    if (!WaitFor(
            [&] {
                // Only screens that descend from o_card wait for warstwa to be 1; the mysteries'
                // other screens count as soon as they exist.
                CInstance* screen = opened();
                return screen != nullptr && (!IsCard(screen) || Number(game.Global("warstwa")) == 1);
            },
            "the mystery's place"))
        return nullptr;
    return opened();
}

// Brings a chosen mystery up by way of the board: the board is opened, its list replaced, the
// board left and entered again from the apartment, and slot 1 pressed. The game must be at the run
// screen with its "home" button in reach.
CInstance* RunPlayer::OpenBoardMystery(int number) {
    // Entry 0 of the controller table is not a mystery, so valid numbers start at 1 and end at the
    // table's last index.
    if (number < 1 || number >= static_cast<int>(std::size(kControllers))) {
        ADD_FAILURE() << "no story mystery " << number;
        return nullptr;
    }
    if (OpenBoard() == nullptr) return nullptr;
    // Mystery n's key is n - 1; slots 2 to 5 hold the first four other keys.
    const int key = number - 1;
    // Counts up from 0 and skips the wanted key: mystery 3 has key 2, so the others are 0, 1, 3
    // and 4 and the board is dealt 2, 0, 1, 3, 4.
    int others[4] = {};
    for (int k = 0, slot = 0; slot < 4; ++k)
        if (k != key) others[slot++] = k;
    DealBoard({key, others[0], others[1], others[2], others[3]});
    if (!PressButton("back")) return nullptr;
    if (BoardFromApartment() == nullptr || !PressBoardSlot(1)) return nullptr;
    // The controller table goes by mystery number, while the board's list goes by key, which is
    // one less; mixing them up would start the neighbouring mystery.
    const int32_t controller = kControllers[number];
    if (game.Find(controller) == nullptr) {
        ADD_FAILURE() << "slot 1 started no controller " << controller;
        return nullptr;
    }
    return PassMysteryIntro();
}

// Turns the key back into a mystery number by adding one. Only the ordinary map card is accepted,
// so any other place that opens is reported as a failure.
CInstance* RunPlayer::OpenMap() {
    CInstance* screen = OpenBoardMystery(kMapMysteryKey + 1);
    if (screen == nullptr) return nullptr;
    if (screen->i_objectindex != game_objects::o_card_map) {
        ADD_FAILURE() << "mystery " << kMapMystery << " opened no map card";
        return nullptr;
    }
    return screen;
}

// Needs the ending card to be up over the run screen. Success is read from the run screen's
// endscreen flag, not from the presses.
bool RunPlayer::OpenSummary() {
    CInstance* screen = game.Find(game_objects::o_newgod);
    if (screen == nullptr) {
        ADD_FAILURE() << "no run screen";
        return false;
    }
    // The card waits before it takes a press anywhere left of its right edge.
    const double middleX = 256, middleY = 144;
    // A press made while the card still waits has no effect, so the press is repeated every round
    // until the flag is set. Each round runs twelve frames, ten here and two in PressAt, but
    // counts as ten towards the limit.
    for (int frame = 0; frame < kWaitFrames && !ZVBool(game.Var(screen, "endscreen")); frame += 10) {
        game.Step(10);
        PressAt(middleX, middleY);
    }
    if (!ZVBool(game.Var(screen, "endscreen"))) {
        ADD_FAILURE() << "the ending card did not lead to the summary";
        return false;
    }
    game.Step(2);
    return !Ended("the summary");
}

bool RunPlayer::EndTheRun() {
    if (!OpenSummary()) return false;
    PressSummaryContinue();
    return !Ended("the summary's continue");
}

// The way home leads through the mailbox, whose "continue" opens the apartment; each card is
// waited for before the next press.
CInstance* RunPlayer::OpenApartment() {
    if (!PressButton("home")) return nullptr;
    if (!WaitFor([&] { return game.Find(game_objects::card_mailbox) != nullptr; }, "the mailbox"))
        return nullptr;
    if (!PressButton("continue")) return nullptr;
    if (!WaitFor([&] { return game.Find(game_objects::card_home) != nullptr; }, "the apartment"))
        return nullptr;
    return game.Find(game_objects::card_home);
}

CInstance* RunPlayer::OpenBoard() {
    if (OpenApartment() == nullptr) return nullptr;
    return BoardFromApartment();
}

// Kept apart from OpenBoard because OpenBoardMystery comes back to the board from the apartment
// without going home again.
CInstance* RunPlayer::BoardFromApartment() {
    if (!PressButton("mystery")) return nullptr;
    if (!WaitFor([&] { return game.Find(game_objects::card_mysteryboard) != nullptr; }, "the mystery board"))
        return nullptr;
    CInstance* board = game.Find(game_objects::card_mysteryboard);
    // The first visit's introduction panel waits for its button; a later visit has none.
    game.Step();
    // A single look decides whether the panel is there, after one frame for it to appear.
    // PressButton alone would fail the test on a visit that has no panel.
    if (Button("butt") && !PressButton("butt")) return nullptr;
    if (!WaitFor([&] { return Number(game.Var(board, "intro_trigger")) == 1; }, "the board's slots"))
        return nullptr;
    return board;
}

// The order of the keys is the order of the slots. A list is known by its handle, so storing the
// new handle in "mysteries" is enough to change the whole deal.
void RunPlayer::DealBoard(std::initializer_list<int> keys) {
    ZVRValue list = CallBuiltinKept("ds_list_create", {});
    for (int key : keys) CallBuiltinKept("ds_list_add", {list, ZVRValue(key)});
    game.SetVar(game.Find(game_objects::overload), "mysteries", list);
}

// Slots count from 1 and the names from index 0, so slot 2 presses "mysteryb".
bool RunPlayer::PressBoardSlot(int slot) {
    static const char* const kSlotButtons[5] = {"mysterya", "mysteryb", "mysteryc", "mysteryd", "mysterye"};
    if (slot < 1 || slot > 5) {
        ADD_FAILURE() << "the board has no slot " << slot;
        return false;
    }
    return PressButton(kSlotButtons[slot - 1]);
}

// For cards given as objects, the object's ancestry decides whether the enemy deck or the ordinary
// one is arranged. A custom card is a file name, which has no ancestry, so its callers pass the
// flag themselves.
bool RunPlayer::ArrangeDeck(int location, int32_t card) {
    return ArrangeDeck(location, ZVRValue(card), IsEnemy(card));
}

// Makes the given card the next one that the location deals, by changing the deck list, its
// current and last positions and the enemy countdown. False means that the location has no deck,
// already reported, and nothing has been changed.
bool RunPlayer::ArrangeDeck(int location, const ZVRValue& card, bool enemy) {
    CInstance* run = game.Find(game_objects::overload);
    const char* stem = DeckStem(location);
    // The mystery's own place deals from the special deck its record names, and no enemies.
    const char* special = location == kSpecialLocation && !enemy ? SpecialDeck(run) : nullptr;
    if (stem == nullptr && special == nullptr) {
        ADD_FAILURE() << "location " << location << " has no deck";
        return false;
    }
    // For location 3 this gives hospital_deck, currentcard_hospital and maxcard_hospital, or
    // hospital_deck_enemies, currentcard_hospital_enemies and maxcard_hospital_enemies for an
    // enemy. A special deck keeps its own list name but shares currentcard_special and
    // maxcard_special.
    const std::string s(special != nullptr ? "special" : stem);
    const std::string deck = special != nullptr ? special : s + (enemy ? "_deck_enemies" : "_deck");
    const std::string current = "currentcard_" + s + (enemy ? "_enemies" : "");
    const std::string last = "maxcard_" + s + (enemy ? "_enemies" : "");
    const std::string countdown = "howoften_" + s + "_enemies";
    // The card at the deck's next place: moved there when the deck holds it, else put in there.
    ZVRValue list = game.Var(run, deck.c_str());
    ZVRValue next = game.Var(run, current.c_str());
    if (Number(next) > Number(game.Var(run, last.c_str()))) next = 0;  // the deal would reshuffle
    // The search gives a negative index when the card is not in the list, which chooses between
    // swapping and inserting.
    ZVRValue at = CallBuiltinKept("ds_list_find_index", {list, card});
    if (Number(at) >= 0) {
        // The two cards trade places, so the deck keeps its cards and its size: with 7, 8, 9, next
        // at 0 and card 9 the list becomes 9, 8, 7. The card at next must be copied away first, or
        // the second write would lose it.
        CallBuiltinKept("ds_list_set", {list, at, CallBuiltinKept("ds_list_find_value", {list, next})});
        CallBuiltinKept("ds_list_set", {list, next, card});
    } else {
        // Inserting moves the later cards up by one, so the last index has to grow with the list:
        // three cards become four and the last index becomes 3. Otherwise the deck's final card
        // would lie beyond the recorded end.
        CallBuiltinKept("ds_list_insert", {list, next, card});
        game.SetVar(run, last.c_str(), ZVRValue(Number(CallBuiltinKept("ds_list_size", {list})) - 1));
    }
    // Written back because the position may have been wrapped to 0 above.
    game.SetVar(run, current.c_str(), next);
    // Special decks have no enemy countdown. For the others an enemy needs the countdown at
    // exactly 1, while an ordinary card needs at least 2: a lower value is raised to 2 and a
    // higher one is left alone.
    if (special != nullptr) return true;
    // The deal counts the enemies' countdown down first: at 1 an enemy comes.
    if (enemy)
        game.SetVar(run, countdown.c_str(), ZVRValue(1));
    else if (Number(game.Var(run, countdown.c_str())) < 2)
        game.SetVar(run, countdown.c_str(), ZVRValue(2));
    return true;
}

CInstance* RunPlayer::Investigate(int location, int32_t card) {
    if (!ArrangeDeck(location, card)) return nullptr;
    return InvestigateArranged(location, card);
}

// The deck entry is the file's name, but the instance that the deal creates is an evt_xxx_custom,
// so that is the object looked for afterwards.
CInstance* RunPlayer::Investigate(int location, const std::string& customFile) {
    if (!ArrangeDeck(location, ZVString(customFile.c_str()), false)) return nullptr;
    return InvestigateArranged(location, game_objects::evt_xxx_custom);
}

void RunPlayer::PressOption(CInstance* card, int button) {
    // The layouts' buttons: one in the middle, two or three in a row, or four in two rows.
    double x = button % 2 == 1 ? 130 : 380, y = button <= 2 ? 236 : 285;
    // Choice counts not listed here keep the four-button places set above: button 1 at (130, 236),
    // 2 at (380, 236), 3 at (130, 285) and 4 at (380, 285). With one choice the button number does
    // not matter.
    switch (ZVInt(game.Var(card, "event_choices"))) {
        case 1:
            x = 255, y = 248;
            break;
        case 2:
        case 5:
            x = button == 1 ? 130 : 380, y = 248;
            break;
        case 3:
        case 7:
            x = button == 1 ? 88 : button == 2 ? 255 : 423, y = 248;
            break;
    }
    PressAt(x, y);
}

// Needs an open map card and a deck already arranged. The map's buttons are named by the location
// number, so location 3 presses "3" and then "investigate".
CInstance* RunPlayer::InvestigateArranged(int location, int32_t card) {
    if (game.Find(game_objects::o_card_map) == nullptr &&
        game.Find(game_objects::o_card_map_endless) == nullptr) {
        ADD_FAILURE() << "no map card open";
        return nullptr;
    }
    if (!PressButton(std::to_string(location)) || !PressButton("investigate")) return nullptr;
    // Both waits are needed: waiting only for the investigation to be gone would succeed at once,
    // before it had begun.
    if (!WaitFor([&] { return game.Find(game_objects::o_investigating) != nullptr; }, "the investigation"))
        return nullptr;
    if (!WaitFor([&] { return game.Find(game_objects::o_investigating) == nullptr; }, "the deal"))
        return nullptr;
    CInstance* dealt = game.Find(card);
    if (dealt == nullptr) ADD_FAILURE() << "the deal at " << location << " did not bring card " << card;
    return dealt;
}

// Writes the state of mystery 3 straight into the run holder and the globals, without a board or a
// controller. FightDealt uses it when the run's step count has reached its maximum; afterwards the
// count stands at 0 again.
void RunPlayer::TakeMystery() {
    CInstance* run = game.Find(game_objects::overload);
    CInstance* texts = game.Find(game_objects::_transl);
    // Reads entry k of a text array on the _transl instance, so the names and flavour texts are
    // the game's own.
    auto text = [&](const char* array, int k) { return ZVRValue(game.Var(texts, array)[k]); };
    game.SetGlobal("mystery_numer", ZVRValue(3));
    game.SetVar(run, "quest_name", text("trn_mystery03_name", 0));
    game.SetVar(run, "quest_short_name", text("trn_mystery03_name", 0));
    game.SetVar(run, "event_teraz", ZVRValue(0));
    game.SetVar(run, "event_max", ZVRValue(kMysterySteps));
    game.SetGlobal("mystery_location", ZVString("nothing"));
    game.SetGlobal("music_mystery", ZVRValue(7));
    game.SetGlobal("music_combat", ZVRValue(8));
    // Steps are counted from 1 in mystery_array but from 0 in the other arrays. Each step takes
    // two neighbouring book texts: step 1 takes entries 0 and 1, step 2 takes 2 and 3.
    for (int step = 1; step <= kMysterySteps; ++step) {
        ZVVar(run, g_VAR_mystery_array)[step] = kMysteryPlaces[step - 1];
        ZVVar(run, g_VAR_quest_flavora)[step - 1] = text("trn_mystery03_book", 2 * (step - 1));
        ZVVar(run, g_VAR_quest_flavorb)[step - 1] = text("trn_mystery03_book", 2 * step - 1);
        ZVVar(run, g_VAR_s_back)[step - 1] = step - 1;
        ZVVar(run, g_VAR_s_book)[step - 1] = step - 1;
    }
    // sidequest_init(sidequest[0], "investigate", "hospital", 2, sidequest[1]) and its reward.
    game.SetVar(run, "additional_quest_name", text("trn_mystery03_sidequest", 0));
    game.SetVar(run, "additional_quest_type", ZVString("investigate"));
    game.SetVar(run, "additonal_quest_location", ZVRValue(3));
    game.SetVar(run, "additional_quest_goal", ZVRValue(2));
    game.SetVar(run, "additional_quest_progress", ZVRValue(0));
    game.SetVar(run, "additional_quest_flavor", text("trn_mystery03_sidequest", 1));
    game.SetGlobal("sidequest", ZVRValue(0));
    game.SetGlobal("sidequest_completed", ZVRValue(0));
    game.SetGlobal("sidequest_complete_message", text("trn_mystery03_sidequest", 2));
    game.SetGlobal("sidequest_complete_prizetype", ZVString("reason"));
    game.SetGlobal("sidequest_complete_prize", ZVRValue(-1));
    // Where and with which card it ends, its progress picture, and no place of its own.
    game.SetVar(run, "quest_solution_place", text("trn_mystery03_location", 0));
    game.SetVar(run, "quest_solution_card", ZVRValue(kMystery3Solution));
    game.SetVar(run, "quest_progress_image", ZVRValue(kMystery3Progress));
    // Entry 1 is the number that SpecialDeck reads; 0 matches none of its codes, so no special
    // deck is chosen after this.
    game.SetVar(run, "special_location", ZVArray({ZVString(""), 0, 0, ZVString("#"), 0}));
    game.SetVar(run, "currentcard_special", ZVRValue(0));
    game.SetVar(run, "maxcard_special", ZVRValue(0));
    // The start script's globals.
    game.SetGlobal("mystery_clue_progress", ZVRValue(-1));
    game.SetGlobal("stat_doomcheck", ZVRValue(1));
    for (const char* zero : {"mystery_timer", "quest_story", "mystery_rested"})
        game.SetGlobal(zero, ZVRValue(0));
    for (int k = 0; k <= 11; ++k) ZVGlobal(g_VAR_map_travel)[k] = 0;
    for (int k : {0, 1, 2, 3, 6}) ZVGlobal(g_VAR_mystery_trigger)[k] = 0;
    game.SetGlobal("ygothaeg_gaze", ZVRValue(0));
}

// The object is checked first because FightDealt always arranges the enemy deck; another kind of
// card would be put among the enemies.
CInstance* RunPlayer::Fight(int32_t enemy, int location) {
    if (!IsEnemy(enemy)) {
        ADD_FAILURE() << "object " << enemy << " is no enemy";
        return nullptr;
    }
    return FightDealt(ZVRValue(enemy), enemy, location);
}

CInstance* RunPlayer::Fight(const std::string& customFile, int location) {
    return FightDealt(ZVString(customFile.c_str()), game_objects::nenm_xxx_custom, location);
}

// Deals the enemy through the game's own draw script and returns the new encounter. It arranges
// the deck, draws, and tries again up to kFightDeals times when something else comes, all within
// one event.
CInstance* RunPlayer::FightDealt(const ZVRValue& card, int32_t enemy, int location) {
    CInstance* run = game.Find(game_objects::overload);
    if (Number(game.Var(run, "event_teraz")) == Number(game.Var(run, "event_max"))) TakeMystery();
    // The ids from before the deal tell the new encounter apart from an enemy of the same object
    // that is already in the room.
    const std::set<int32_t> before = game.LiveIds();
    // The lambda cannot return a result, so this flag carries a failed arrangement out.
    // ArrangeDeck has reported the reason by then, and the function only has to give null.
    bool arranged = true;
    if (!InEvent(
            [&](CInstance*) {
                for (int deal = 0; deal < kFightDeals; ++deal) {
                    // Arranged anew for every try, since the previous deal may have moved the
                    // deck's position and countdown on.
                    if (!(arranged = ArrangeDeck(location, card, true))) return;
                    // The caller goes once it has dealt, as a card that deals on leaves.
                    CInstance* card = CreateInstance(game, 0, 0, game_objects::o_card);
                    // From here to the end of the loop body the name card means this calling
                    // instance and hides the parameter, which the arrangement above still uses.
                    if (card == nullptr) return;
                    RunScript(vql_Script_draw_card, card, {ZVRValue(location)});
                    Command_Destroy(card);
                    // A new instance of the wanted enemy ends the tries. Otherwise only new
                    // enemies and event cards are cleared away; whatever stood before the deal,
                    // and new instances of other kinds, stay.
                    for (CInstance* encounter : game.Instances(enemy))
                        if (!before.count(encounter->i_id)) return;
                    // The deal's extra card came in the enemy's place, by chance: it is put away
                    // before it draws a frame, and the deal made again.
                    for (CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst; instance != nullptr;
                         instance = instance->m_pNext)
                        if (instance->IsLive() && !before.count(instance->i_id) &&
                            (IsEnemy(instance->i_objectindex) ||
                             Descends(instance->i_objectindex, game_objects::o_event)))
                            Command_Destroy(instance);
                }
            },
            "the fight's deal") ||
        !arranged)
        return nullptr;
    // Searched again after the frame is over, so what is returned is an encounter that still
    // stands then, not one seen only during the event.
    for (CInstance* encounter : game.Instances(enemy))
        if (!before.count(encounter->i_id)) return encounter;
    // Reached when the tries are used up, the calling card could not be made, or the encounter was
    // gone after the frame. The doom and step counts are printed to show the state in which the
    // deals were made.
    ADD_FAILURE() << "the deals at " << location << " did not bring enemy " << enemy << " (doom "
                  << Number(game.Global("doom")) << ", steps " << Number(game.Var(run, "event_teraz"))
                  << " of " << Number(game.Var(run, "event_max")) << ")";
    return nullptr;
}
