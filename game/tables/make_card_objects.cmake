# Writes the object indices of the card objects the decks name (event, enemy, item, spell, status,
# treatment and perk cards, the doom endings; the mysteries' controllers, climax cards, scenes and
# solved screens) from the game data's object table, as constants of namespace card_objects.
# Run as: cmake -DOBJECTS=<objects.tsv> -DOUT=<header> -P make_card_objects.cmake
file(STRINGS ${OBJECTS} rows)
set(body "")
foreach(row ${rows})
    if(row MATCHES "^([0-9]+)\t(((evt|nenm|spl|stat|itm|treat|upg|o_quest|q0[0-9][0-9])_[A-Za-z0-9_]+|ending_doom[a-z]*))\t")
        string(APPEND body "constexpr int32_t ${CMAKE_MATCH_2} = ${CMAKE_MATCH_1};\n")
    endif()
endforeach()
set(text "// Generated from the game data's object table: the card objects' indices.\n#pragma once\n\n#include <cstdint>\n\nnamespace card_objects {\n${body}}  // namespace card_objects\n")
if(EXISTS ${OUT})
    file(READ ${OUT} old)
    if(old STREQUAL text)
        return()
    endif()
endif()
file(WRITE ${OUT} "${text}")
