// The third file that names "ghost", and colours and an alignment as bare numbers of its own.
namespace {
ZVLiteral L_ghost("ghost");
constexpr int32_t kWhite = 16777215;
constexpr int32_t kBlack = 0, kRed = 255;
constexpr int kAlignCentre = 1;
}  // namespace
