// The text tables' statements, done out of line (table_frame.h).
#include "game/texts/table_frame.h"

#include "game/texts/texts.h"

namespace {
// A part's own value, made where it is returned; `line` is the statement's.
ZVRValue PartValue(ZVObjectBase* self, ZVObjectBase* other, const TablePart& part, int line) {
    switch (part.kind) {
        case TablePart::Kind::kRow:
            //> scrScript(row, grid)
            return ScriptRowDirect(part.row, ZVGlobalOnLine(*part.variable, line).Get());
        case TablePart::Kind::kHeldRow:
            return ScriptRowDirect(part.row, *part.value);
        case TablePart::Kind::kRowInColumn:
            //> scrScript_ext(row, grid, column)
            return ZVCall(self, other, ZVCallee(vql_Script_scrScript_ext, line), part.row,
                          ZVGlobalOnLine(*part.variable, line), part.column);
        case TablePart::Kind::kValue:
            return *part.value;
        case TablePart::Kind::kNumber:
            return part.number;
        case TablePart::Kind::kBool:
            return part.number != 0;
        case TablePart::Kind::kElement:
            return ZVVarRef(self, part.variable->id, line)[part.row];
        case TablePart::Kind::kGlobalElement:
            return ZVGlobalOnLine(*part.variable, line)[part.row];
        case TablePart::Kind::kObjectElement:
            return ZVTargetRef(part.column, nullptr, part.variable->id, line)[part.row];
    }
    return ZVRValue();
}

ZVRValue Piece(ZVObjectBase* self, ZVObjectBase* other, const TablePart& part, int line) {
    ZVRValue piece = PartValue(self, other, part, line);
    //> string(value)
    if (part.asText) piece = ZVCall(self, other, ZVCallee(g_FUNC_string, line), piece);
    return piece;
}

// The parts joined left to right, as the script's `+` joins them; every call a part makes notes
// the statement's line, so that an error anywhere in the value names it. The strings that lead
// are joined once, in one text: the `+` of two strings raises nothing, so when they are joined
// does not show. From the first piece that is no string on, each is added in turn.
ZVRValue Joined(ZVObjectBase* self, ZVObjectBase* other, TableParts parts, int line) {
    constexpr size_t kHeld = 8;  // leading strings joined at once; more go on by `+`
    // The pieces made, held until the join: most statements make one or none (a text or a local
    // is read where it lies).
    ZVHeldValues<4> made;
    const RValue* held[kHeld];
    size_t count = 0;
    ZVRValue next;  // the piece being looked at, when made
    const ZVRValue* piece = nullptr;
    const TablePart* part = parts.begin();
    for (; part != parts.end(); ++part) {
        if (part->kind == TablePart::Kind::kValue && !part->asText) {
            piece = part->value;
        } else {
            next = Piece(self, other, *part, line);
            piece = &next;
        }
        if (piece->Kind() != VALUE_STRING || count == kHeld || (piece == &next && made.Full())) break;
        if (piece == &next) piece = made.Hold(std::move(next));
        held[count++] = piece;
    }
    ZVRValue value;
    if (count == 1 && made.Count() > 0 && held[0] == &made[0]) {
        value = std::move(made[0]);
    } else if (count == 1) {
        value = static_cast<const ZVRValue&>(*held[0]);
    } else if (count > 1) {
        value = ZVJoinedStrings(held, count);
    }
    if (part == parts.end()) return value;
    if (count == 0) {
        value = *piece;
    } else {
        value += *piece;
    }
    for (++part; part != parts.end(); ++part) value += Piece(self, other, *part, line);
    return value;
}

}  // namespace

ZVRValue TableValue(ZVObjectBase* self, ZVObjectBase* other, TableParts parts, int line) {
    ZVNoteLine(line);
    return Joined(self, other, parts, line);
}

void TableSet(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& array, int32_t index, TableParts parts,
              int line) {
    ZVNoteLine(line);
    ZVVarRef(self, array.id, line)[index] = Joined(self, other, parts, line);
}

void TableSet(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& array, int32_t index, int32_t inner,
              TableParts parts, int line) {
    ZVNoteLine(line);
    ZVVarRef(self, array.id, line)[index][inner] = Joined(self, other, parts, line);
}

namespace {
// array[index] = scrScript(row, grid): the look-up's text is made straight in the element when
// the element was there before the look-up (found first, so that the text it holds comes into
// the cache meanwhile); nothing the look-up runs can change the array.
[[gnu::always_inline]] inline void SetRow(ZVObjectBase* self, const SZVVar& array, int32_t index, int32_t row,
                                          const ZVRValue& grid, int line) {
    RValue* element = ZVElementInPlace(self, array.id, index);
    if (element != nullptr) [[likely]]
        return ScriptRowInto(static_cast<ZVRValue&>(*element), row, grid);
    ZVVarRef(self, array.id, line)[index] = ScriptRowDirect(row, grid);
}
}  // namespace

void TableSetRow(ZVObjectBase* self, const SZVVar& array, int32_t index, int32_t row, const SZVVar& grid,
                 int line) {
    //> array[index] = scrScript(row, global.grid)
    ZVNoteLine(line);
    SetRow(self, array, index, row, ZVGlobalOnLine(grid, line).Get(), line);
}

void TableSetRow(ZVObjectBase* self, const SZVVar& array, int32_t index, int32_t row, const ZVRValue& grid,
                 int line) {
    //> array[index] = scrScript(row, grid)
    ZVNoteLine(line);
    SetRow(self, array, index, row, grid, line);
}

void TableSetVariable(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& variable, TableParts parts,
                      int line) {
    ZVNoteLine(line);
    ZVVarRef(self, variable.id, line) = Joined(self, other, parts, line);
}

void TableSetGlobal(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& variable, TableParts parts,
                    int line) {
    ZVNoteLine(line);
    ZVGlobalOnLine(variable, line) = Joined(self, other, parts, line);
}
