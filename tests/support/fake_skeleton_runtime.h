// A small skeletal animation runtime for the tests, linked into every test program in place of
// the runner's absent one. Its atlas reader takes lines "page <name>" and
// "region <name> <x> <y> <width> <height>"; its skeleton reader takes only the text
// kFakeSkeletonText and builds one fixed skeleton:
//   bones  root (0, 0); arm (child of root at 10, 0)
//   slots  in draw order: body (root, region "body" 20 x 20 about the bone), clip (root,
//          clipping square ±5 ending at slot arm), arm (arm, mesh: a 20 x 8 strip along the bone,
//          additive), hitbox (root, bounding box square ±8), top (root, region "top" 12 x 12,
//          multiply, dark colour (0.5, 0.25, 1))
//   skins  default (every slot's set-up attachment), red (body shows "body_red", colour red, also
//          under the key "body_red")
//   animations  walk (2 s, arm moves +5 per second in x), jump (1.5 s, arm moves -10 per second
//          in y, event "step" keyed at 0.5 s with 7, 2.5, "left")
// Clipping moves each clipped vertex into the clipping polygon's box.
#pragma once

#include <string>

class CSkeletonSprite;

inline constexpr const char kFakeSkeletonText[] = "fake-skeleton";
inline constexpr const char kFakeSkeletonError[] = "fake runtime: not a skeleton";

namespace FakeSkeletonRuntime {
// The last y-down switch the engine gave.
int YDown();
// A skeletal sprite of the fixed skeleton through the game-data form, with that atlas text and
// no page images (an atlas with pages needs a renderer for their textures).
CSkeletonSprite* NewSprite(const std::string& atlas = "");
}  // namespace FakeSkeletonRuntime
