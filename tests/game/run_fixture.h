// Test support: a run started as a player starts one, from the title menu on the development data
// set, by presses at room positions. Game tests start here:
//
//     ASSERT_TRUE(StartRun(7, 1, 2));                 // seed 7, investigator 1, old god 2
//     ASSERT_NE(OpenMap(), nullptr);                  // a mystery started, on its map card
//     CInstance* card = Investigate(3, kSomeCard);    // the hospital's deck deals kSomeCard
//     CInstance* fight = Fight(kSomeEnemy);           // an enemy met as a deal meets one
//
// Buttons are found where the game leaves them: every button a frame draws leaves a gamepad
// target (obj_clickable) over its rectangle, named by the button's id, and a press goes to the
// target's centre once it has stood still for a frame. Screens that take a press anywhere are
// pressed in the middle of what they show. Each helper fails the test with where it stopped (and
// the game's report after a script error) and answers false or null.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "tests/game/booted_game.h"

// The way through the screens, on any harness (a test may play two games one after the other).
class RunPlayer {
public:
    explicit RunPlayer(PlayHarness& game) : game(game) {}

    // A room rectangle, right and bottom excluded.
    struct Rect {
        double left = 0, top = 0, right = 0, bottom = 0;
        double CentreX() const { return (left + right) / 2; }
        double CentreY() const { return (top + bottom) / 2; }
        bool operator==(const Rect&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Rect& r) {
            return out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
        }
    };

    // A new run from the boot on: the title's two presses, "new", the set-up screen's display
    // page, the newspaper's "customize", the content packs and the seed word as the dials stand,
    // the introduction's pages, the character screen's pick of `investigator` (the roster's
    // number: 0 to 4 always open, the others once unlocked) and "continue", the old-god screen's
    // "start", its intro card, the pick of `god` (1 to 10; 2, 3, 4 and 6 always offered) and
    // "game_continue", and the god card's "continue". The generator takes `seed` once the boot's
    // own randomize has run, so one seed gives one run.
    bool StartRun(uint32_t seed, int investigator, int god);
    // Its stages, for tests of the screens on the way: to the run room (its first frame, before
    // the run screen opens the introduction); from there through the introduction onto the
    // character screen; through the introduction and the character screen onto the old-god
    // screen; from that screen through the god card onto the run screen.
    bool EnterRunRoom(uint32_t seed);
    bool PassIntroduction();
    bool PickInvestigator(int investigator);
    // On the character screen: the pick of `investigator` and "continue", onto the old-god screen.
    bool ChooseInvestigator(int investigator);
    bool PickOldGod(int god);
    // On the old-god screen: its "start" and its intro card, onto the page of the god buttons.
    bool OpenGodPage();
    // A quick run from the boot on: "new", the display page and the newspaper's "quickplay"; the
    // seed picks the investigator and the old god. Ends, as StartRun does, on the run screen.
    bool QuickRun(uint32_t seed);
    // The same in a game already started, from the menu room it stands in or comes to (after a
    // restart, or a run's end that leads back to the menu).
    bool QuickRunFromMenu(uint32_t seed);

    // A story mystery started as the mystery board starts one: its controller (a story
    // controller's object index) made at (0, 0), whose Create sets the mystery up, and the board's
    // two curtains. Answers the controller, on its intro card.
    CInstance* StartMystery(int32_t controller);
    // On a mystery controller's intro card: its pages turned with "continue_quest" up to the last,
    // then "start". Answers the screen that the mystery's place opens (the map card, or the
    // mystery's own screen) once the controller is gone and the screen takes presses.
    CInstance* PassMysteryIntro();
    // The end of a visit, as a card that is left ends one (its draw_card(0)): answers the screen
    // that the running mystery's place opens once it takes presses, as PassMysteryIntro does.
    CInstance* ReturnToMysteryPlace();
    // The same end of a visit, answering whether the game went on, without waiting for what it
    // opens (the place, or a fight or scene the mystery's stage brings first).
    bool EndVisit();
    // Steps until the running mystery's place has opened (no controller stands, and the screen,
    // a map card or the mystery's own, takes presses); answers the screen.
    CInstance* WaitForMysteryPlace();
    // Story mystery `number` (1 to 22) as a player reaches it: the board opened from the hub, the
    // run's board list dealt with the mystery in slot 1 (the other slots the first four others)
    // and read by the board opened again after its "back", the slot pressed and the intro card
    // passed. Answers the screen its place opens, as PassMysteryIntro does.
    CInstance* OpenBoardMystery(int number);
    // The mystery's map card as a player reaches it: OpenBoardMystery of kMapMystery's number.
    // Answers the card, open on the map page.
    CInstance* OpenMap();
    // On the open map card: `location`'s deck arranged so that `card` comes next (an event into
    // the event deck, no enemy due; an enemy into the enemy deck, due now), the press on the
    // location's cell, then on "investigate"; the investigation's overlay runs its course and
    // the deal opens the card. Answers the card dealt.
    CInstance* Investigate(int location, int32_t card);
    // The same with a custom event file's name in the deck, as the custom-content lists put one
    // there; answers the custom event card it deals.
    CInstance* Investigate(int location, const std::string& customFile);
    // A fight with `enemy` (an enemy object, parent_newcombat's child), dealt as a location deals
    // one: `location`'s enemy deck arranged so that `enemy` comes next and is due, then a
    // short-lived card's draw_card(location), which makes the enemy's object at (0, 0), whose
    // Create sets the fight up. A run with no mystery step left takes one first (kMysterySteps
    // steps at kMysteryPlaces, set as a mystery's start leaves them), since a deal needs a step of
    // the visit left. Answers the encounter after its first step. When the
    // deal's extra card comes in its place (by chance), that card is put away before it draws a
    // frame and the deal made again, up to kFightDeals times.
    CInstance* Fight(int32_t enemy, int location = kFightLocation);
    // The same with a custom enemy file's name in the enemy deck, as the custom-content lists put
    // one there; answers the custom enemy's fight (nenm_xxx_custom), which reads the file in its
    // next step.
    CInstance* Fight(const std::string& customFile, int location = kFightLocation);
    // On an event card: a press on button `button` (1 to 4) of the card's layout as it stands
    // (its `event_choices`), where a player presses it, for one step, released in the next.
    void PressOption(CInstance* card, int button);

    // From the town hub to the apartment, as a player goes home: the hub's "home" and the
    // mailbox's "continue". Answers the apartment's card.
    CInstance* OpenApartment();
    // From the town hub to the mystery board, as a player goes home: the hub's "home", the
    // mailbox's "continue", the apartment's "mystery" (and, on the run's first visit, the board's
    // introduction panel dismissed with "butt"). Answers the board, its slot buttons live.
    CInstance* OpenBoard();
    // The same from the open apartment: its "mystery", and the introduction panel when it shows.
    CInstance* BoardFromApartment();
    // On the open board: the press on slot `slot`'s mystery card (1 to 5, "mysterya" to
    // "mysterye"), which starts that slot's mystery.
    bool PressBoardSlot(int slot);
    // The run's board list as the run's first board deals it: `keys` (mystery n's key is n - 1),
    // slot 1 first. A board opened afterwards reads it.
    void DealBoard(std::initializer_list<int> keys);

    // The end of a run from its ending card: the card pressed once it takes a press, which opens
    // the run's summary; then the summary's "continue", which saves the progress (and, for a
    // saved run, restarts the game).
    bool OpenSummary();
    bool EndTheRun();
    // The summary's "continue": its press counts at the run screen's x plus its rectangle.
    void PressSummaryContinue() { PressAt(528, 177); }

    // The rectangle of button `id` as the last frame drew it (its gamepad target), if it drew one.
    std::optional<Rect> Button(const std::string& id) const;
    // Steps until button `id` stands at one place for two frames (within `frames`), then presses
    // its centre for one step and releases it in the next. False (the test failed) when it never
    // showed or the game ended.
    bool PressButton(const std::string& id, int frames = kWaitFrames);
    // A press at a room position for one step, released in the next.
    void PressAt(double x, double y);
    // Steps until `done` holds (within `frames`); false, with `what` and the console's end in the
    // failure, when it does not or the game ends.
    bool WaitFor(const std::function<bool()>& done, const char* what, int frames = kWaitFrames);

    // Whether any of the selection screens (introduction, character, old god, god cards) stands.
    bool SelectionScreenLeft() const;

    // The story mysteries' controllers by mystery number (1 to 22), the indices the board
    // creates them by.
    static constexpr int32_t kControllers[] = {0,   97,  104, 108, 112, 116, 121, 126, 132, 136, 142, 151,
                                               155, 162, 164, 165, 168, 171, 177, 181, 184, 188, 428};
    // The mystery OpenMap starts: mystery 3 (o_quest_003_abnormal), played on the map card, one
    // intro page, its side quest two investigations at the hospital.
    static constexpr int32_t kMapMystery = 108;
    static constexpr int kMapMysteryKey = 2;
    // The mystery a fight's run takes when it has no step left: its steps' places (the hospital,
    // the forest, the apartments, downtown, the school).
    static constexpr int kMysterySteps = 5;
    static constexpr int kMysteryPlaces[kMysterySteps] = {3, 5, 9, 1, 2};
    // The mystery's own place, whose special deck Investigate arranges too: the run's list that
    // its special_location record names (null when it names none).
    static constexpr int kSpecialLocation = 10;
    static const char* SpecialDeck(CInstance* run);
    // The location whose deck Fight deals from (downtown), and how often it deals at most.
    static constexpr int kFightLocation = 1, kFightDeals = 10;
    // Long enough for any screen of the way to open or any transition to end.
    static constexpr int kWaitFrames = 240;

private:
    bool Begin(uint32_t seed);
    // From the title's first press to the newspaper page, the generator seeded first.
    bool FromTitle(uint32_t seed);
    // The newspaper's "quickplay" on to the run screen.
    bool QuickPlay();
    bool ThroughIntroduction();
    bool ThroughGodCard();
    bool Ended(const char* where) const;
    // Runs game code where the game runs it, in an instance's event in the next step (self the
    // instance); false, with the game's report, when it ended the game.
    bool InEvent(const std::function<void(CInstance*)>& code, const char* where);
    void TakeMystery();
    // `location`'s deck arranged so that `card` comes next (an event into the event deck, no
    // enemy due; an enemy into the enemy deck, due now); false when it has no deck.
    bool ArrangeDeck(int location, int32_t card);
    bool ArrangeDeck(int location, const ZVRValue& card, bool enemy);
    // The investigation of an arranged deck: the location's cell, "investigate", the overlay; the
    // card `card` dealt.
    CInstance* InvestigateArranged(int location, int32_t card);
    // The deals of Fight: `card` (an enemy object, or a custom enemy file's name) whose deal makes
    // an instance of `enemy`.
    CInstance* FightDealt(const ZVRValue& card, int32_t enemy, int location);

    PlayHarness& game;
};

// A game test that starts where a player does: RunPlayer's helpers on the test's harness.
class RunFixture : public BootedGameTest, public RunPlayer {
protected:
    RunFixture() : RunPlayer(play) {}
    CInstance* RunScreen() const { return play.Find(game_objects::o_newgod); }
};
