#include "game/modloader/custom_pictures.h"

#include "game/modloader/modloader.h"

#include <iterator>
#include <string>
#include <unordered_map>

namespace game_custom {
namespace {

constexpr int64_t kBytesPerPixel = 4;

struct HeldPicture {
    int32_t sprite;
    int64_t bytes;
    PictureOwner owner;
    ZVFileStamp stamp;   // the file's when it was read
    bool stale = false;  // held from the owner's last scan and not yet named in this one
};

// The pictures made, by owner, loading and path; what they take; the file read last.
struct CustomPictures {
    std::unordered_map<std::string, HeldPicture> held;
    int64_t bytes = 0;
    int64_t budget = kCustomPictureBudgetBytes;
    int32_t readings = 0;
    std::string lastPath;
    ZVPictureFile lastFile;
    int32_t scans[3] = {0, 0, 0};  // scans in progress, by owner
};
// Made once and never destroyed: a sprite table and a memory manager outlive no static object.
CustomPictures& g_pictures = *new CustomPictures;

std::string Key(const std::string& path, PictureOwner owner, bool removeBackground, int32_t x, int32_t y) {
    return std::to_string(static_cast<int>(owner)) + (removeBackground ? "|r|" : "|k|") + std::to_string(x) +
           "|" + std::to_string(y) + "|" + path;
}

void Say(const std::string& line) {
    ZVVQL_show_debug_message(ZVString(line.c_str()));
}

// The file at `path`, read and measured (and decoded, when it fits) once while it is the last one
// asked for; a refusal is said when the file is read.
ZVPictureFile& FileAt(const std::string& path, const std::string& shown) {
    ZVPictureFile& file = g_pictures.lastFile;
    if (g_pictures.lastPath == path && file.GetStatus() != ZVPictureFile::Status::kNone) return file;
    g_pictures.lastPath = path;
    using Status = ZVPictureFile::Status;
    switch (file.Read(path.c_str(), kMostCustomPictureFileBytes)) {
        case Status::kMissing:
            break;
        case Status::kTooLarge:
            Say("custom picture: the file is larger than " +
                std::to_string(kMostCustomPictureFileBytes >> 20) +
                " MB, the default picture is shown: " + shown);
            break;
        case Status::kMeasured:
            if (int64_t{file.Width()} * file.Height() > kMostCustomPicturePixels) {
                Say("custom picture: " + std::to_string(file.Width()) + " x " +
                    std::to_string(file.Height()) +
                    " pixels, more than the 4096 x 4096 a custom picture may have, the default picture is "
                    "shown: " +
                    shown);
            }
            break;
        default:
            Say("custom picture: not a PNG, JPEG or GIF picture that can be read, the default picture is "
                "shown: " +
                shown);
            break;
    }
    return file;
}

// The store belongs to the game that filled it: a game started since in this process (the next
// start of a test program) has no mark yet, and the store forgets what the last game's sprites were.
void BelongToThisGame() {
    ZVObjectBase* self = g_GlobalObjects.global;
    ZVObjectBase* other = g_GlobalObjects.global;
    if (ZVBool(FUNC(variable_global_exists, ZVString("custom_pictures_held")))) return;
    ForgetCustomPictures();
    GVAR(custom_pictures_held) = true;
}

void Delete(std::unordered_map<std::string, HeldPicture>::iterator at) {
    ZVVQL_sprite_delete(at->second.sprite);
    g_pictures.bytes -= at->second.bytes;
    g_pictures.held.erase(at);
}

// Deletes the owner's pictures, or only those its scan has not named again.
void FreeOwned(PictureOwner owner, bool onlyStale) {
    for (auto it = g_pictures.held.begin(); it != g_pictures.held.end();) {
        auto next = std::next(it);
        if (it->second.owner == owner && (!onlyStale || it->second.stale)) Delete(it);
        it = next;
    }
}

bool AnyStale() {
    for (const auto& [key, picture] : g_pictures.held) {
        if (picture.stale) return true;
    }
    return false;
}

void EndReadingIfNone() {
    if (g_pictures.readings > 0) return;
    g_pictures.lastFile.Release();
    g_pictures.lastPath.clear();
}

}  // namespace

int32_t CustomPicture(const std::string& path, const std::string& shown, PictureOwner owner,
                      bool removeBackground, int32_t x, int32_t y) {
    BelongToThisGame();
    std::string key = Key(path, owner, removeBackground, x, y);
    auto found = g_pictures.held.find(key);
    if (found != g_pictures.held.end()) {
        if (!found->second.stale) return found->second.sprite;
        // Held from the last scan: kept while the file is as it was then.
        if (ZVFileStampOf(path.c_str()) == found->second.stamp) {
            found->second.stale = false;
            return found->second.sprite;
        }
        Delete(found);
    }
    const ZVFileStamp stamp = ZVFileStampOf(path.c_str());
    ZVPictureFile& file = FileAt(path, shown);
    int32_t sprite = -1;
    int64_t pixels = int64_t{file.Width()} * file.Height();
    using Status = ZVPictureFile::Status;
    if ((file.GetStatus() == Status::kMeasured || file.GetStatus() == Status::kDecoded) &&
        pixels <= kMostCustomPicturePixels) {
        int64_t bytes = pixels * kBytesPerPixel;
        // The pictures of the last scans not named again go before this one is refused: they would
        // have been freed when the scan began.
        if (g_pictures.bytes + bytes > g_pictures.budget && AnyStale()) {
            for (PictureOwner stale : {PictureOwner::kCharacters, PictureOwner::kMysteries})
                FreeOwned(stale, true);
        }
        if (g_pictures.bytes + bytes > g_pictures.budget) {
            Say("custom picture: the custom pictures already take " + std::to_string(g_pictures.bytes) +
                " bytes of the " + std::to_string(g_pictures.budget) +
                " they may, the default picture is shown: " + shown);
        } else if (file.Decode() != Status::kDecoded) {
            Say("custom picture: the picture's data is damaged, the default picture is shown: " + shown);
        } else {
            // Outside a reading the file goes after this sprite, which takes its pixels.
            sprite = g_pictures.readings > 0 ? file.AddSprite(removeBackground, x, y)
                                             : file.AddLastSprite(removeBackground, x, y);
            if (sprite >= 0) {
                g_pictures.held.emplace(key, HeldPicture{sprite, bytes, owner, stamp});
                g_pictures.bytes += bytes;
            }
        }
    }
    EndReadingIfNone();
    return sprite;
}

void FreeCustomPictures(PictureOwner owner) {
    BelongToThisGame();
    FreeOwned(owner, false);
}

CustomPictureScan::CustomPictureScan(PictureOwner owner) : m_owner(owner) {
    BelongToThisGame();
    if (g_pictures.scans[static_cast<int>(owner)]++ > 0) return;
    for (auto& [key, picture] : g_pictures.held) {
        if (picture.owner == owner) picture.stale = true;
    }
}

CustomPictureScan::~CustomPictureScan() {
    if (--g_pictures.scans[static_cast<int>(m_owner)] > 0) return;
    FreeOwned(m_owner, true);
}

void ForgetCustomPictures() {
    g_pictures.held.clear();
    g_pictures.bytes = 0;
    g_pictures.lastFile.Release();
    g_pictures.lastPath.clear();
}

int64_t CustomPictureBytes() {
    return g_pictures.bytes;
}

int64_t SetCustomPictureBudget(int64_t bytes) {
    int64_t last = g_pictures.budget;
    g_pictures.budget = bytes;
    return last;
}

CustomPictureReading::CustomPictureReading() {
    ++g_pictures.readings;
}

CustomPictureReading::~CustomPictureReading() {
    --g_pictures.readings;
    EndReadingIfNone();
}

}  // namespace game_custom
