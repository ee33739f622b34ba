// The text tables' statements, done out of line (table_frame.h).
#include "game/texts/table_frame.h"

#include "game/texts/texts.h"

namespace {

// A part's own value, made where it is returned.
ZVRValue PartValue(ZVObjectBase* self, ZVObjectBase* other, const TablePart& part) {
    switch (part.kind) {
        case TablePart::Kind::kRow:
            //> scrScript(row, grid)
            if (part.variable != nullptr) return ScriptRowDirect(part.row, ZVGlobal(*part.variable));
            return ScriptRowDirect(part.row, *part.value);
        case TablePart::Kind::kRowInColumn:
            //> scrScript_ext(row, grid, column)
            return ZVCall(self, other, vql_Script_scrScript_ext, part.row, ZVGlobal(*part.variable),
                          part.column);
        case TablePart::Kind::kValue:
            return static_cast<const ZVRValue&>(*part.value);
        case TablePart::Kind::kNumber:
            return part.number;
        case TablePart::Kind::kBool:
            return part.number != 0;
        case TablePart::Kind::kElement:
            return ZVVar(self, *part.variable)[part.row];
        case TablePart::Kind::kGlobalElement:
            return ZVGlobal(*part.variable)[part.row];
        case TablePart::Kind::kObjectElement:
            return ZVAt(part.column, *part.variable)[part.row];
    }
    return ZVRValue();
}

ZVRValue Piece(ZVObjectBase* self, ZVObjectBase* other, const TablePart& part) {
    ZVRValue piece = PartValue(self, other, part);
    //> string(value)
    if (part.asText) piece = FUNC(string, piece);
    return piece;
}

}  // namespace

ZVRValue TableValue(ZVObjectBase* self, ZVObjectBase* other, TableParts parts) {
    const TablePart* part = parts.begin();
    ZVRValue value = part != parts.end() ? Piece(self, other, *part++) : ZVRValue();
    for (; part != parts.end(); ++part) value += Piece(self, other, *part);
    return value;
}

void TableSet(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& array, int32_t index, TableParts parts,
              std::source_location where) {
    ZVNoteLine(static_cast<int>(where.line()));
    ZVVar(self, array)[index] = TableValue(self, other, parts);
}

void TableSet(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& array, int32_t index, int32_t inner,
              TableParts parts, std::source_location where) {
    ZVNoteLine(static_cast<int>(where.line()));
    ZVVar(self, array)[index][inner] = TableValue(self, other, parts);
}

void TableSetRow(ZVObjectBase* self, ZVObjectBase* /*other*/, const SZVVar& array, int32_t index, int32_t row,
                 const SZVVar& grid, std::source_location where) {
    //> array[index] = scrScript(row, global.grid)
    ZVNoteLine(static_cast<int>(where.line()));
    ZVVar(self, array, where)[index] = ScriptRowDirect(row, ZVGlobal(grid, where));
}

void TableSetRow(ZVObjectBase* self, ZVObjectBase* /*other*/, const SZVVar& array, int32_t index, int32_t row,
                 const RValue& grid, std::source_location where) {
    //> array[index] = scrScript(row, grid)
    ZVNoteLine(static_cast<int>(where.line()));
    ZVVar(self, array, where)[index] = ScriptRowDirect(row, grid);
}

void TableSetVariable(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& variable, TableParts parts,
                      std::source_location where) {
    ZVNoteLine(static_cast<int>(where.line()));
    ZVVar(self, variable) = TableValue(self, other, parts);
}

void TableSetGlobal(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& variable, TableParts parts,
                    std::source_location where) {
    ZVNoteLine(static_cast<int>(where.line()));
    ZVGlobal(variable) = TableValue(self, other, parts);
}
