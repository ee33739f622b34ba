# The game's floors: every folder under game/ stands on one, from the ground up. A source of a
# folder includes headers of its own folder, of folders on lower floors and of folders on its own
# floor, and the folders of one floor include one another in no cycle. A script is no include:
# game.h declares every script of the game (from the merged list), so any subsystem calls any
# other's scripts, as the script language does; the floors order what folders offer one another
# in C++ (helpers, records, constants, frames). cmake/check_game_floors.cmake holds the code to
# this table: the game's build runs it and stops on an include that runs up the table or a cycle.
#
# Files directly under game/ (game.h) stand on the base floor. A folder's statement tables (*.tsv)
# count as including what their generated code includes: the frame below and their "@include"s.
set(ZV_GAME_FLOORS base toolkit content parts setup screens standins)
# The shared literals and the one list the build merges (game/tables, with what it generates).
set(ZV_GAME_FLOOR_base common tables)
# What every screen is made with: the start-up's compatibility scripts, the utilities (log,
# feedback, sounds, palette, ini library), the text core with the statement tables' frame,
# drawing, buttons and the cursor, the card screens' openings and hit tests, the save file, and
# the unlock codes.
set(ZV_GAME_FLOOR_toolkit startup utilities texts drawing pointer cardhelpers save achievements)
# The game's data: the text tables the text core's loader runs, the investigators' roster, the
# item table and the gate and scan of custom content.
set(ZV_GAME_FLOOR_content texts_cards texts_events texts_enemies texts_mysteries characters databases
                          modloader)
# What a run is made of: event cards, card framework, inventory, item cards, perks, statuses, decks,
# fights and the enemies, custom events and enemies, the overlays, the mystery flow, the custom
# mysteries and the decks' event cards; the codex's bookkeeping and counts.
set(ZV_GAME_FLOOR_parts eventengine cards inventory itemcards perks statuses equipment spells decks combat actiondescs enemies customevents
                        customenemies overlays mysteryflow custommysteries events_school events_seaside
                        events_downtown
                        events_characters events_otherworld
                        events_village codex
                        allies
                        gossip
                        readables)
# Building a run: the run reset, the run's rules and builders, the pickers of the set-up screens.
set(ZV_GAME_FLOOR_setup runreset runstart options)
# The screens: boot, the run-state object, the title menu and its tabs, the set-up, character
# and old-god screens, the run screen, the town map, the location screens, the apartment, the
# mysteries' climax cards and solved screens (with the festival's, which the others inherit), the
# card draw with the mysteries' controllers and map cards (which draw on the town map's cells).
set(ZV_GAME_FLOOR_screens boot runstate intro frontmenu runsetup charsetup charselect godselect runscreen
                          townmap locationscreens modstab devmenus apartment festival climax mysterycontrollers
                          endings runsave extras shops treatment
                          lighthouse actioncards
                          eventeditor
                          scenes_school scenes_hospital scenes_painting
                          scenes_neighbour scenes_train
                          scenes_vigil
                          scenes_house
                          clubrooms)
# Stand-ins for subsystems not built yet: they reach what is built, so they stand on top (a
# subsystem that replaces some takes its own floor).
set(ZV_GAME_FLOOR_standins standins)

# The header the statement tables' generated code includes.
set(ZV_GAME_TABLE_FRAME game/texts/table_frame.h)

# zv_game_floors_check(<target> <root>): a target whose build checks the game under <root> against
# the table in <root>/cmake/game_floors.cmake, and fails on an include that runs up the table, a
# cycle or a folder on no floor. It runs again when a file of the game changes.
function(zv_game_floors_check target root)
    file(GLOB_RECURSE code CONFIGURE_DEPENDS ${root}/game/*.cpp ${root}/game/*.h ${root}/game/*.tsv)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.checked)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DSTAMP=${stamp} -P ${ZV_ROOT}/cmake/check_game_floors.cmake
        DEPENDS ${code} ${root}/cmake/game_floors.cmake ${ZV_ROOT}/cmake/check_game_floors.cmake
        COMMENT "Checking the floors of ${root}/game"
        VERBATIM)
    add_custom_target(${target} DEPENDS ${stamp})
endfunction()
