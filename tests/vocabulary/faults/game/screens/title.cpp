// Names as the rule names them: "open" is L_open, the ghost is named here and in two more files.
namespace {
ZVLiteral L_open("open");
ZVLiteral L_ghost("ghost");
// ZVLiteral L_decoy_in_a_comment("not read");
const char* kDecoy = "ZVLiteral L_decoy_in_a_string(\"not read\")";
constexpr int32_t kLeft = 270;  // a position, not an alignment
}  // namespace
