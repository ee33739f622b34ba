// Names as the rule names them: "open" is L_open, the ghost is named here and in two more files;
// and a script line that leaves statements out.
namespace {
ZVLiteral L_open("open");
ZVLiteral L_ghost("ghost");
// ZVLiteral L_decoy_in_a_comment("not read");
const char* kDecoy = "ZVLiteral L_decoy_in_a_string(\"not read\")";
constexpr int32_t kLeft = 270;  // a position, not an alignment
}  // namespace

//> if (name == "...") log("Loading...");
//> a1 = 2; ... a5 = 2;
void Arrows();
