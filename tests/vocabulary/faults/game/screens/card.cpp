// The third file that names "ghost", colours and an alignment as bare numbers of its own, and
// a text outside ASCII as byte escapes.
namespace {
ZVLiteral L_ghost("ghost");
constexpr int32_t kWhite = 16777215;
constexpr int32_t kBlack = 0, kRed = 255;
constexpr int kAlignCentre = 1;
ZVLiteral L_あ("\xE3\x81\x82");
}  // namespace
