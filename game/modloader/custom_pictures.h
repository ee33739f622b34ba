// The pictures custom files name, for every reader of custom content (characters, events,
// enemies): a picture is measured from its file's header before anything is decoded, charged
// against one budget of decoded pictures for all custom content, and made into a sprite once per
// file and way of loading it. A picture over a bound is refused with a console line, and the
// reader shows its default picture, as for a missing one.
#pragma once

#include <cstdint>
#include <string>

#include "game/game.h"

namespace game_custom {

// All custom pictures held at once, as decoded pixels (the sprites' bitmaps; with their textures
// they take about twice this). A few hundred players' pictures of the usual sizes fit.
constexpr int64_t kCustomPictureBudgetBytes = int64_t{256} << 20;
// One picture: 4096 x 4096 pixels, a quarter of what the engine decodes for any picture.
constexpr int64_t kMostCustomPicturePixels = int64_t{4096} * 4096;
// A picture's file is not read beyond this many bytes.
constexpr int64_t kMostCustomPictureFileBytes = int64_t{32} << 20;

// Who holds a picture. The characters' pictures are renewed at each new scan of the character
// folder and the custom mysteries' at each new scan of the mystery folder (a scan keeps the
// pictures it names again whose files are as they were, and deletes the others); the events' and
// enemies' stay for the game, one sprite per file, whoever reads the file again.
enum class PictureOwner { kCharacters, kEventsAndEnemies, kMysteries };

// The sprite of the picture file `path` (a name as sprite_add takes it) as
// sprite_add(path, 0, removeBackground, 0, x, y) makes it: the one made before for the owner, the
// path and the same loading, else a new one; -1, with a console line naming `shown`, when the file
// is missing, no picture, too large, or over the budget.
int32_t CustomPicture(const std::string& path, const std::string& shown, PictureOwner owner,
                      bool removeBackground, int32_t x, int32_t y);
// Deletes the owner's sprites and gives back their share of the budget.
void FreeCustomPictures(PictureOwner owner);

// A new scan of the owner's folder: while it lives, a picture the owner held before is given again
// when it is named as before and its file has the same size and time of writing (it is neither read
// nor decoded again); when it ends, the pictures it did not name are deleted. The pictures it has
// not named yet are deleted first when a picture would be over the budget. Scans of one owner may
// nest (the outermost counts).
class CustomPictureScan {
public:
    explicit CustomPictureScan(PictureOwner owner);
    ~CustomPictureScan();
    CustomPictureScan(const CustomPictureScan&) = delete;
    CustomPictureScan& operator=(const CustomPictureScan&) = delete;

private:
    PictureOwner m_owner;
};
// Forgets every picture without deleting a sprite (the store does so itself when it meets a game
// started since it was filled, whose sprite table is new).
void ForgetCustomPictures();
// The decoded bytes the held pictures take now.
int64_t CustomPictureBytes();
// The budget in force (kCustomPictureBudgetBytes unless a test or the fuzz target sets a smaller
// one); answers the one it replaces.
int64_t SetCustomPictureBudget(int64_t bytes);

// A reading of custom files: while one lives, the file read last is kept, so that a file named
// again at once is neither read nor decoded again; it is let go when the last reading ends.
class CustomPictureReading {
public:
    CustomPictureReading();
    ~CustomPictureReading();
    CustomPictureReading(const CustomPictureReading&) = delete;
    CustomPictureReading& operator=(const CustomPictureReading&) = delete;
};

}  // namespace game_custom
