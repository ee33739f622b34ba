// The action codes: the short texts that name the actions of a fight, as the wheel queues them,
// a saved bar holds them and combat_action resolves them.
#pragma once

#include "game/game.h"

// Texts that combat_action compares with its argument in one if/else chain, where the first equal
// text picks the handler and a text equal to none does nothing and reports nothing. Being inline,
// each constant is one object shared by all sources that include the header. The chain also tests
// "+", "PRAY" and "KICK", whose constants are declared elsewhere.
inline ZVLiteral L_ALLY_ATK("ALLY ATK");
inline ZVLiteral L_ATK("ATK");
inline ZVLiteral L_ATK_dot_TEACHER("ATK.TEACHER");
inline ZVLiteral L_BOW("BOW");
inline ZVLiteral L_BRACE("BRACE");
inline ZVLiteral L_BURN_IT_ALL_DOWN("BURN IT ALL DOWN");
// The digit is part of the text: "(1)" reaches CombatChopOut, "(2)" CombatChopToMinivan.
inline ZVLiteral L_CHOP_YOUR_WAY_OUT_sp_lparen_1_rparen("CHOP YOUR WAY OUT (1)");
inline ZVLiteral L_CHOP_YOUR_WAY_OUT_sp_lparen_2_rparen("CHOP YOUR WAY OUT (2)");
inline ZVLiteral L_CLAP("CLAP");
inline ZVLiteral L_CMB("CMB");
inline ZVLiteral L_DESP("DESP");
inline ZVLiteral L_DISTR("DISTR");
inline ZVLiteral L_DODGE("DODGE");
inline ZVLiteral L_ESCAPE("ESCAPE");
inline ZVLiteral L_EVIL_ENCOUNTER("EVIL_ENCOUNTER");
// The REASON codes share their handlers with the STAMINA ones, which get body where these get
// sanity.
inline ZVLiteral L_EVIL_REASON1("EVIL_REASON1");
inline ZVLiteral L_EVIL_REASON2("EVIL_REASON2");
inline ZVLiteral L_EVIL_REASON3("EVIL_REASON3");
inline ZVLiteral L_EVIL_STAMINA1("EVIL_STAMINA1");
inline ZVLiteral L_EVIL_STAMINA2("EVIL_STAMINA2");
inline ZVLiteral L_EVIL_STAMINA3("EVIL_STAMINA3");
inline ZVLiteral L_EYE("EYE");
inline ZVLiteral L_FIRE("FIRE");
inline ZVLiteral L_FLASH("FLASH");
inline ZVLiteral L_GLITCH("GLITCH");
inline ZVLiteral L_IMPROV("IMPROV");
inline ZVLiteral L_KILL_GUEST("KILL GUEST");
inline ZVLiteral L_LEAD_SHIRO("LEAD SHIRO");
inline ZVLiteral L_MANHOLEA("MANHOLEA");
inline ZVLiteral L_MANHOLEB("MANHOLEB");
inline ZVLiteral L_MED("MED");
inline ZVLiteral L_MINIVAN("MINIVAN");
inline ZVLiteral L_OFFERING("OFFERING");
inline ZVLiteral L_PREP("PREP");
inline ZVLiteral L_PRIEST("PRIEST");
inline ZVLiteral L_PROTECT_SHIRO("PROTECT SHIRO");
inline ZVLiteral L_RAMBLING("RAMBLING");
// Runs the same CombatWeaponAttack as "ATK", but with strong set to true.
inline ZVLiteral L_S_dot_ATK("S.ATK");
inline ZVLiteral L_S_dot_RUN("S.RUN");
inline ZVLiteral L_SACRIFICE("SACRIFICE");
inline ZVLiteral L_SEVER("SEVER");
inline ZVLiteral L_SHIRO_WHAT("SHIRO WHAT");
inline ZVLiteral L_SVR_KICK("SVR KICK");
inline ZVLiteral L_TEETH("TEETH");
inline ZVLiteral L_UNPLUG_A_PATIENT("UNPLUG A PATIENT");
