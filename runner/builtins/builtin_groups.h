// The registrars of the builtin groups, run by InitVQLFunctions in their fixed order. Each
// lives at the end of its own builtins file.
#pragma once

void HighScore_InitLoad();                 // "HighScore..": the high-score table is read before the builtins
void InitGameFunctions();                  // "Game.."
void InitMathFunctions();                  // "Math.."
void InitGraphicFunctions();               // "Graphic.."
void InitActionFunctions();                // "Action.."
void InitFileFunctions();                  // "File.."
void InitResourceFunctions();              // "Resource..", with
void RegisterTextureGroupFunctions();      //   the texture and texture group builtins (new runtime),
void RegisterAssetFamilyFunctions();       //   the font, script, path, timeline, object and room builtins,
void RegisterSequenceResourceFunctions();  // the sequence and animation-curve builtins (new runtime),
void RegisterEffectResourceFunctions();    // the effect and layer-effect builtins (new runtime)
void RegisterTagResourceFunctions();       // and the asset-tag builtins
void InitInteractionFunctions();           // "Interaction..", then
void InitIAPFunctions();                   //   the deprecated in-app-purchase names
void Init3DFunctions();                    // "3D.."
void InitParticlesFunctions();             // "Particle.."
void InitMiscFunctions();                  // "Misc.."
void InitTimeFunctions();                  // "Time.."
void InitDataStructuresFunctions();        // "DS.."
void InitSoundFunctions();                 // "Sound.."
void InitPhysicsFunctions();               // "Physics.."
void InitGamepadFunctions();               // "Gamepad.."
void InitBufferFunctions();                // "Buffers..", then
void InitBufferVertexFunctions();          //   the vertex buffers
void InitNetworkingFunctions();            // "Networking.."
void InitShaderFunctions();                // "Shaders..", then
void InitVertexFormats();                  //   the vertex formats
void InitZorvoFunctions();                 // "Zorvo..", then
void InitMetroFunctions();                 //   the store-platform names, then
void InitLayerFunctions();                 //   the layers
// "Multiplayer..": the rollback builtins live with the rollback runtime on the run floor, which
// lends their registrar here at start-up (InstallRunnerHooks); without it the group is empty.
extern void (*g_MultiplayerFunctionsRegistrar)();
void InitMultiplayerGroup();

// The tables the groups run in their places, each at the end of the file of its builtins.
void RegisterObjectParentFunctions();        // object_set_parent.cpp
void RegisterVertexBufferCopyFunctions();    // vertex_builtins.cpp
void RegisterIniFunctions();                 // ini_builtins.cpp
void RegisterHttpFunctions();                // http_builtins.cpp
void RegisterJsonFunctions();                // json_builtins.cpp
void RegisterMotionFunctions();              // motion_builtins.cpp
void RegisterCollisionFunctions();           // collision_builtins.cpp
void RegisterInstanceCountFunctions();       // instance_builtins.cpp
void RegisterInstancePlaceFunctions();       // collision_builtins.cpp
void RegisterInstanceCreateFunctions();      // instance_builtins.cpp
void RegisterPositionFunctions();            // collision_builtins.cpp
void RegisterInstanceActivationFunctions();  // instance_builtins.cpp
void RegisterRoomFunctions();                // room_builtins.cpp
void RegisterLayerElementFunctions();        // layer_element_builtins.cpp
void RegisterTilemapElementFunctions();      // layer_tilemap_builtins.cpp
void RegisterTilesetNameFunctions();         // resource_query_builtins.cpp
void RegisterTilemapFunctions();             // layer_tilemap_builtins.cpp
void RegisterLayerTileFunctions();           // layer_element_builtins.cpp
void RegisterLayerSequenceFunctions();       // layer_sequence_builtins.cpp
void RegisterTypeFunctions();                // type_builtins.cpp
void RegisterArrayFunctions();               // array_builtins.cpp
void RegisterConversionFunctions();          // type_builtins.cpp
void RegisterStringFunctions();              // string_builtins.cpp
void RegisterWeakRefFunctions();             // type_builtins.cpp
void RegisterExternalCallFunctions();        // extension_builtins.cpp
void RegisterClipboardFunctions();           // clipboard_builtins.cpp
void RegisterDateFunctions();                // date_builtins.cpp
void RegisterExtensionFunctions();           // extension_builtins.cpp
void RegisterPhysicsJointFunctions();        // physics_joint_builtins.cpp
void RegisterPhysicsParticleFunctions();     // physics_particle_builtins.cpp
