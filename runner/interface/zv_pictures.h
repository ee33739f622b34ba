// Picture files for sprites made at run time from files a player supplies: a file is read and
// measured from its header before anything is decoded, so a caller can refuse a picture too large
// for it at no cost, then decoded once for any number of sprites (each as sprite_add makes one).
//
//     ZVPictureFile file;
//     if (file.Read(path, kMostBytes) == ZVPictureFile::Status::kMeasured &&
//         int64_t{file.Width()} * file.Height() <= kMostPixels &&
//         file.Decode() == ZVPictureFile::Status::kDecoded)
//         sprite = file.AddSprite(true, 8, 116);  // sprite_add(path, 0, 1, 0, 8, 116)
#pragma once

#include "runner/sprite/image_files.h"

using ZVPictureFile = PictureFile;
