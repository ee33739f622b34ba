// A line copied from another file: here L_open would compare against "(".
namespace {
ZVLiteral L_open("(");
ZVLiteral L_ghost("ghost");
ZVLiteral L_empty("");
}  // namespace
