// Custom content's pictures as a player meets them: a character file naming one enormous picture
// for all its pictures, pictures named many times, previews opened again and again, and more
// pictures than the budget of decoded pictures holds. Pictures are measured before they are
// decoded, made once per file and way of loading, and refused with a console line (the default
// picture shown) beyond their bounds.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

#include "game/customenemies/customenemies.h"
#include "game/customevents/customevents.h"
#include "game/modloader/custom_pictures.h"
#include "game/modloader/modloader.h"
#include "runner/sprite/bitmaps.h"
#include "runner/sprite/sprite_table.h"
#include "tests/game/custom_picture_files.h"
#include "tests/game/title_menu.h"
#include "tools/gamedata_writer/image_encoders.h"

namespace {

using custom_picture_files::CharacterNaming;
using custom_picture_files::SolidPicture;

void WritePicture(const std::string& saveFolder, const std::string& folder, const std::string& name,
                  const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(saveFolder) / folder);
    std::ofstream(std::filesystem::path(saveFolder) / folder / name, std::ios::binary) << bytes;
}

int32_t SpritesHeld() {
    int32_t live = 0;
    for (int32_t i = 0; i < g_SpriteTable.length; ++i) live += g_SpriteTable.items[i] != nullptr ? 1 : 0;
    return live;
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The sixteen picture columns of a custom character's row.
const int kPictureColumns[] = {7, 8, 19, 9, 11, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};

}  // namespace

class CustomPicturesTest : public TitleMenuTest {
protected:
    void TearDown() override {
        game_custom::SetCustomPictureBudget(game_custom::kCustomPictureBudgetBytes);
        TitleMenuTest::TearDown();
    }
    ZVRValue Cell(int row, int column) { return play.GlobalAt("custom_character", row, column); }
};

// The file of the report: 260 KB that name an 8192 x 8192 picture for all sixteen pictures. It is
// read and refused once, from its header, at each entry of the menu; nothing is decoded, and the
// character gets its default pictures.
TEST_F(CustomPicturesTest, OneEnormousPictureForAllSixteenIsRefusedOnceFromItsHeader) {
    std::string big = SolidPicture(8192, 8192, 90);
    EXPECT_LT(big.size(), 400u * 1024);
    WritePicture(play.SaveFolder(), "character", "big.png", big);
    WritePicture(play.SaveFolder(), "character", "big.ovk", CharacterNaming("big.png"));
    BootWindowed();
    EXPECT_EQ(Text(Cell(0, 0)), "Big");
    for (int column : kPictureColumns) EXPECT_EQ(Number(Cell(0, column)), -1) << column;
    const std::string refused = "8192 x 8192 pixels, more than the 4096 x 4096 a custom picture may have";
    EXPECT_EQ(Occurrences(play.Console(), refused), 1u) << "read once for the sixteen";
    EXPECT_EQ(game_custom::CustomPictureBytes(), 0);
    int32_t sprites = SpritesHeld();
    for (int entry = 0; entry < 3; ++entry) RunScript(vql_Script_mod_init, menu);
    EXPECT_EQ(Occurrences(play.Console(), refused), 4u) << "once per entry of the menu";
    EXPECT_EQ(SpritesHeld(), sprites);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// A picture that fits, named for all sixteen: one sprite for each way the pictures are loaded
// (background removed or not, origin), shared by the columns that load it alike; a new entry of
// the menu frees them before it makes them again.
TEST_F(CustomPicturesTest, APictureNamedSixteenTimesIsOneSpritePerWayOfLoading) {
    WritePicture(play.SaveFolder(), "character", "face.png", SolidPicture(256, 128, 40));
    WritePicture(play.SaveFolder(), "character", "face.ovk", CharacterNaming("face.png"));
    BootWindowed();
    std::set<double> sprites;
    for (int column : kPictureColumns) {
        EXPECT_GE(Number(Cell(0, column)), 0) << column;
        sprites.insert(Number(Cell(0, column)));
    }
    // back (0, 0), house (85, 214), chibi (52, 54), the portraits and statuses (8, 116) with the
    // background removed; the icon (0, 0) with it kept.
    EXPECT_EQ(sprites.size(), 5u);
    EXPECT_EQ(Number(Cell(0, 9)), Number(Cell(0, 29))) << "portrait a and the hunger status";
    EXPECT_EQ(game_custom::CustomPictureBytes(), 5 * 256 * 128 * 4);
    int32_t held = SpritesHeld();
    RunScript(vql_Script_mod_init, menu);
    EXPECT_EQ(SpritesHeld(), held);
    EXPECT_EQ(game_custom::CustomPictureBytes(), 5 * 256 * 128 * 4);
}

// Previews opened again and again, as a player opens the same file in the mods tab: the event's
// and the enemy's pictures are made the first time and given again after, so the sprites and the
// memory stay where the first preview left them.
TEST_F(CustomPicturesTest, PreviewsAgainLeaveTheSpritesWhereTheFirstLeftThem) {
    WritePicture(play.SaveFolder(), "custom", "wide.png", SolidPicture(2048, 2048, 120));
    PlayHarness::WriteCustomContent(play.SaveFolder(), "", "scene",
                                    {{"event", {{"name", "Scene"}, {"image", "wide.png"}}}});
    PlayHarness::WriteCustomContent(
        play.SaveFolder(), "", "beast",
        {{"enemy", {{"name", "Beast"}, {"art01", "wide.png"}, {"art02", "wide.png"}}}});
    BootWindowed();
    ZVRValue folder = play.Var(menu, "dir");
    auto preview = [&] {
        RunScript(vql_Script_customevent_init, menu, {ZVString("scene.ovk")});
        ReadCustomEnemyFile(menu, menu, folder, ZVString("beast.ovk"), CustomEnemyReader::kPreview);
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    };
    preview();
    ASSERT_TRUE(ZVBool(play.Var(menu, "has_image")));
    double image = Number(play.Var(menu, "event_image"));
    EXPECT_EQ(Number(play.Var(menu, "my_art01")), image) << "one sprite for the file";
    EXPECT_EQ(Number(play.Var(menu, "my_art02")), image);
    int32_t sprites = SpritesHeld();
    int64_t bytes = game_custom::CustomPictureBytes();
    EXPECT_EQ(bytes, 2048 * 2048 * 4);
    for (int i = 1; i < 20; ++i) preview();
    EXPECT_EQ(SpritesHeld(), sprites);
    EXPECT_EQ(game_custom::CustomPictureBytes(), bytes);
    EXPECT_EQ(Number(play.Var(menu, "event_image")), image);
}

// Beyond the budget of decoded pictures a picture is refused with a console line and the reader
// shows its default: the card's own picture for an event, the stand-in for an enemy.
TEST_F(CustomPicturesTest, PicturesBeyondTheBudgetShowTheirDefault) {
    for (int k = 0; k < 3; ++k) {
        std::string picture = "p" + std::to_string(k) + ".png";
        WritePicture(play.SaveFolder(), "custom", picture,
                     SolidPicture(64, 64, static_cast<uint8_t>(k * 50)));
        PlayHarness::WriteCustomContent(play.SaveFolder(), "", "e" + std::to_string(k),
                                        {{"event", {{"name", "E"}, {"image", picture}}}});
    }
    PlayHarness::WriteCustomContent(play.SaveFolder(), "", "beast",
                                    {{"enemy", {{"name", "B"}, {"art01", "p2.png"}}}});
    BootWindowed();
    game_custom::SetCustomPictureBudget(2 * 64 * 64 * 4);
    const bool shown[] = {true, true, false};
    for (int k = 0; k < 3; ++k) {
        RunScript(vql_Script_customevent_init, menu, {ZVString(("e" + std::to_string(k) + ".ovk").c_str())});
        EXPECT_EQ(ZVBool(play.Var(menu, "has_image")), shown[k]) << k;
    }
    EXPECT_NE(
        play.Console().find("custom picture: the custom pictures already take 32768 bytes of the 32768 they "
                            "may, the default picture is shown: p2.png"),
        std::string::npos);
    EXPECT_NE(play.Console().find("the picture cannot be loaded, the card shows its own: p2.png"),
              std::string::npos);
    ReadCustomEnemyFile(menu, menu, play.Var(menu, "dir"), ZVString("beast.ovk"),
                        CustomEnemyReader::kPreview);
    EXPECT_EQ(Number(play.Var(menu, "my_art01")), 105);
    EXPECT_EQ(game_custom::CustomPictureBytes(), 2 * 64 * 64 * 4);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// A new entry of the menu keeps the characters' pictures whose files have the same size and time
// of writing (neither read nor decoded again: bytes changed behind an unchanged stamp are not
// looked at), reads a file whose size or time changed, and frees the pictures no file names any
// more.
TEST_F(CustomPicturesTest, ANewEntryKeepsThePicturesOfUnchangedFilesAndReadsTheOthers) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(play.SaveFolder()) / "character";
    WritePicture(play.SaveFolder(), "character", "face.png", SolidPicture(256, 128, 40));
    WritePicture(play.SaveFolder(), "character", "face.ovk", CharacterNaming("face.png"));
    BootWindowed();
    const int64_t faceBytes = 5 * 256 * 128 * 4;
    ASSERT_EQ(game_custom::CustomPictureBytes(), faceBytes);
    std::vector<double> first;
    for (int column : kPictureColumns) first.push_back(Number(Cell(0, column)));
    const int32_t held = SpritesHeld();
    const std::string notAPicture = "not a PNG, JPEG or GIF picture that can be read";

    struct Step {
        const char* name;
        std::function<void()> change;
        bool kept;        // every column names the sprite it named before
        int64_t bytes;    // the decoded bytes held afterwards
        size_t refusals;  // console lines refusing face.png, all entries so far
    };
    const Step steps[] = {
        {"nothing changed", [] {}, true, faceBytes, 0},
        {"other bytes of the same size behind the same time",
         [&] {
             fs::file_time_type written = fs::last_write_time(folder / "face.png");
             std::string same = SolidPicture(256, 128, 40);
             WritePicture(play.SaveFolder(), "character", "face.png", std::string(same.size(), 'x'));
             fs::last_write_time(folder / "face.png", written);
         },
         true, faceBytes, 0},
        {"the file's time moved on",
         [&] {
             fs::last_write_time(folder / "face.png",
                                 fs::last_write_time(folder / "face.png") + std::chrono::seconds(5));
         },
         false, 0, 1},
        {"a picture of another size",
         [&] { WritePicture(play.SaveFolder(), "character", "face.png", SolidPicture(64, 32, 200)); }, false,
         5 * 64 * 32 * 4, 1},
        {"the character gone", [&] { fs::remove(folder / "face.ovk"); }, false, 0, 1},
    };
    std::vector<double> before = first;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        RunScript(vql_Script_mod_init, menu);
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
        EXPECT_EQ(game_custom::CustomPictureBytes(), step.bytes);
        EXPECT_EQ(Occurrences(play.Console(), notAPicture), step.refusals);
        if (step.kept) {
            for (size_t k = 0; k < std::size(kPictureColumns); ++k)
                EXPECT_EQ(Number(Cell(0, kPictureColumns[k])), before[k]) << kPictureColumns[k];
            EXPECT_EQ(SpritesHeld(), held);
        }
        EXPECT_LE(SpritesHeld(), held) << "no sprite of a picture let go is left behind";
        if (&step == &steps[std::size(steps) - 1]) break;  // no row left to read
        before.clear();
        for (int column : kPictureColumns) before.push_back(Number(Cell(0, column)));
    }
    EXPECT_EQ(SpritesHeld(), held - 5) << "the character's five sprites deleted with it";
}

// A picture's pixels as the player sees them, whichever reader makes its sprite: the event's preview
// (the file let go after its one sprite) and the character's rows (the file kept for the next
// picture) give the file's pixels as they are, or with the bottom-left pixel's colour cleared and
// the other pixels made opaque when the background is removed; the automatic box is that of the
// pixels left visible.
TEST_F(CustomPicturesTest, EveryReaderGivesTheFilesPixelsLoadedAsAsked) {
    constexpr int32_t kW = 9, kH = 6;
    const uint32_t background = 0xFF204060u, square = 0xFF00C000u, faint = 0x40A0B0C0u;
    std::vector<uint32_t> file(static_cast<size_t>(kW) * kH, background);
    for (int32_t y = 1; y < 4; ++y)
        for (int32_t x = 2; x < 6; ++x) file[static_cast<size_t>(y) * kW + x] = square;
    file[static_cast<size_t>(4) * kW + 7] = faint;
    std::vector<uint8_t> png = gamedata::EncodePng(reinterpret_cast<const uint8_t*>(file.data()), kW, kH);
    const std::string bytes(png.begin(), png.end());
    WritePicture(play.SaveFolder(), "character", "face.png", bytes);
    WritePicture(play.SaveFolder(), "character", "face.ovk", CharacterNaming("face.png"));
    WritePicture(play.SaveFolder(), "custom", "face.png", bytes);
    PlayHarness::WriteCustomContent(play.SaveFolder(), "", "scene",
                                    {{"event", {{"name", "Scene"}, {"image", "face.png"}}}});
    BootWindowed();
    RunScript(vql_Script_customevent_init, menu, {ZVString("scene.ovk")});
    ASSERT_TRUE(ZVBool(play.Var(menu, "has_image")));
    const struct {
        const char* reader;
        double sprite;
        bool removed;
    } cases[] = {
        {"the event's preview", Number(play.Var(menu, "event_image")), false},
        {"the character's icon", Number(Cell(0, 18)), false},
        {"the character's back", Number(Cell(0, 7)), true},
        {"the character's portrait", Number(Cell(0, 9)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reader);
        CSprite* sprite = Sprite_Data(static_cast<int32_t>(c.sprite));
        ASSERT_NE(sprite, nullptr);
        ASSERT_TRUE(sprite->HasBitmaps());
        const CBitmap32* bitmap = sprite->m_bitmaps[0];
        ASSERT_EQ(bitmap->GetWidth(), kW);
        ASSERT_EQ(bitmap->GetHeight(), kH);
        for (int32_t y = 0; y < kH; ++y) {
            for (int32_t x = 0; x < kW; ++x) {
                uint32_t want = file[static_cast<size_t>(y) * kW + x];
                if (c.removed)
                    want = want == background ? bitmap->Pixel(x, y) & 0x00FFFFFFu : want | 0xFF000000u;
                ASSERT_EQ(bitmap->Pixel(x, y), want) << x << ", " << y;
            }
        }
        // Removed: the square and the faint pixel; kept: the whole picture.
        const float right = c.removed ? 7.0f : kW - 1, bottom = c.removed ? 4.0f : kH - 1;
        EXPECT_EQ(sprite->m_bbox.left, c.removed ? 2.0f : 0.0f);
        EXPECT_EQ(sprite->m_bbox.top, c.removed ? 1.0f : 0.0f);
        EXPECT_EQ(sprite->m_bbox.right, right);
        EXPECT_EQ(sprite->m_bbox.bottom, bottom);
    }
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}
