#include "tools/texttables/emit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "tools/vocabulary/literal_names.h"
#include "tools/vocabulary/source_scan.h"

namespace texttables {

namespace {

using vocabulary::Quoted;

// A call table's function: self, other and its value parameters.
std::string CallsSignature(const EventTable& table) {
    std::string out = "void " + table.block + "(ZVObjectBase* self, ZVObjectBase* other";
    for (const std::string& parameter : table.parameters) out += ", const ZVRValue& " + parameter;
    return out + ")";
}

// A row of more cells than this reaches its frame as one record, each cell named by its column.
constexpr size_t kMostPositionalCells = 8;

// A column's name as a record's field: `reward_name` is `rewardName`.
std::string FieldName(const std::string& column) {
    std::string out;
    bool upper = false;
    for (char c : column) {
        if (c == '_') {
            upper = !out.empty();
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

std::string Number(double value);

// The frame's arguments after self, other and the call table's parameters: the cells one by one,
// or, past kMostPositionalCells, one record `{.field = cell, ...}` broken into lines of about 110
// characters under `indent`.
std::string Arguments(const EventTable& table, const std::vector<std::string>& values,
                      const std::string& indent) {
    std::string out;
    if (values.size() <= kMostPositionalCells) {
        for (const std::string& value : values) out += ", " + value;
        return out;
    }
    out = ", {";
    size_t width = indent.size() + table.frame.size() + 16;
    for (size_t i = 0; i < values.size(); ++i) {
        std::string field = "." + FieldName(table.columns[i]) + " = " + values[i];
        if (i > 0) {
            out += ",";
            if (width + field.size() + 2 > 110) {
                out += "\n" + indent + "    ";
                width = indent.size() + 4;
            } else {
                out += " ";
                width += 1;
            }
        }
        out += field;
        width += field.size() + 1;
    }
    return out + "}";
}

std::string Number(double value) {
    if (std::floor(value) == value && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    std::string text = std::to_string(value);
    while (text.back() == '0') text.pop_back();
    return text;
}

std::string Indices(const std::vector<int>& indices) {
    std::string out;
    for (int index : indices) out += "[" + std::to_string(index) + "]";
    return out;
}

std::string RefScript(const Ref& ref) {
    std::string prefix = ref.scope == Ref::Scope::kGlobal   ? "global."
                         : ref.scope == Ref::Scope::kObject ? ref.object + "."
                                                            : "";
    return prefix + ref.name + Indices(ref.indices);
}

std::string GridScript(const Program& program, const std::string& alias) {
    const Grid& grid = program.grids.at(alias);
    return grid.once ? alias : grid.global;
}

std::string TermScript(const Program& program, const Term& term) {
    switch (term.kind) {
        case Term::Kind::kLookup:
            return "scrScript(" + std::to_string(term.row) + ", " + GridScript(program, term.grid) + ")";
        case Term::Kind::kLookupColumn:
            return "scrScript_ext(" + std::to_string(term.row) + ", " + GridScript(program, term.grid) +
                   ", " + std::to_string(term.column) + ")";
        case Term::Kind::kText:
            return Quoted(term.text);
        case Term::Kind::kNumber:
            return Number(term.number);
        case Term::Kind::kBool:
            return term.number != 0 ? "true" : "false";
        case Term::Kind::kLocal:
            return term.text;
        case Term::Kind::kCopy:
            return RefScript(term.ref);
        case Term::Kind::kString:
            return "string(" + TermScript(program, term.items[0]) + ")";
        case Term::Kind::kChoose: {
            std::string out = "choose(";
            for (size_t i = 0; i < term.items.size(); ++i)
                out += (i > 0 ? ", " : "") + TermScript(program, term.items[i]);
            return out + ")";
        }
    }
    return {};
}

std::string ExpressionScript(const Program& program, const Expression& expression) {
    std::string out;
    for (size_t i = 0; i < expression.terms.size(); ++i)
        out += (i > 0 ? " + " : "") + TermScript(program, expression.terms[i]);
    return out;
}

// The names the generated code refers to, and its literals: named as game code names them, the
// game's shared ones by their shared names and not defined again.
class Names {
public:
    explicit Names(const std::map<std::string, std::string>& shared) : m_shared(shared) {}

    std::string Literal(const std::string& text) {
        auto shared = m_shared.find(text);
        if (shared != m_shared.end()) return shared->second;
        auto found = m_literals.find(text);
        if (found != m_literals.end()) return found->second;
        std::string name = vocabulary::LiteralName(text);
        auto [other, fresh] = m_taken.try_emplace(name, text);
        if (!fresh && m_conflict.empty())
            m_conflict =
                "the texts " + Quoted(other->second) + " and " + Quoted(text) + " take one name, " + name;
        m_literals[text] = name;
        m_order.push_back(text);
        return name;
    }
    // Two texts of the table that the naming rule names alike, or "".
    const std::string& Conflict() const { return m_conflict; }
    void Variable(const std::string& name) { m_variables.insert(name); }
    void Event(const std::string& name) { m_events.insert(name); }
    void Script(const std::string& name) { m_scripts.insert(name); }
    void Builtin(const std::string& name) { m_builtins.insert(name); }

    std::string LiteralDefinitions() const {
        std::string out;
        for (const std::string& text : m_order)
            out += "ZVLiteral " + m_literals.at(text) + "(" + Quoted(text) + ");\n";
        return out;
    }
    std::string List(const std::string& macro) const {
        std::string out = "#define " + macro + "(V, F, S, R, C, E, N)";
        for (const std::string& name : m_variables) out += " \\\n    V(" + name + ")";
        for (const std::string& name : m_builtins) out += " \\\n    F(" + name + ")";
        for (const std::string& name : m_scripts) out += " \\\n    S(" + name + ")";
        for (const std::string& name : m_events) out += " \\\n    E(" + name + ")";
        return out + "\n";
    }

private:
    const std::map<std::string, std::string>& m_shared;
    std::map<std::string, std::string> m_literals;
    std::vector<std::string> m_order;
    std::map<std::string, std::string> m_taken;  // name -> text
    std::string m_conflict;
    std::set<std::string> m_variables, m_scripts, m_builtins, m_events;
};

class Emitter {
public:
    Emitter(const Program& program, Names& names) : m_program(program), m_names(names) {}

    std::string Block(const texttables::Block& block) {
        std::string out =
            "void " + block.name + "(ZVObjectBase* self, [[maybe_unused]] ZVObjectBase* other) {\n";
        std::string owner;  // the array the last store wrote
        int openCase = -1;
        for (const Statement& statement : block.statements) {
            if (statement.caseRow != openCase) {
                if (openCase >= 0) out += "    }\n";
                openCase = statement.caseRow;
                if (openCase >= 0) {
                    m_names.Variable(statement.subject->name);
                    out += "    //> if (" + RefScript(*statement.subject) + " == " + Number(statement.guard) +
                           ") {\n";
                    out += "    if (ZVVar(self, g_VAR_" + statement.subject->name +
                           ") == " + Number(statement.guard) + ") {\n";
                }
            }
            std::string indent = openCase >= 0 ? "        " : "    ";
            out += indent + "//> " + ScriptLine(m_program, statement) + ";  [" + statement.source + "]\n";
            if (!m_error.empty()) return {};
            out += indent + Code(statement, owner) + "\n";
        }
        if (openCase >= 0) out += "    }\n";
        return out + "}\n";
    }

    // One event per row of an event table: the frame called with the row's cells.
    std::string Events(const EventTable& table) {
        std::string out;
        if (!table.block.empty()) out = "\n" + CallsSignature(table) + " {\n";
        std::string passed, passedScript;
        for (const std::string& parameter : table.parameters) {
            passed += ", " + parameter;
            passedScript += parameter + ", ";
        }
        for (const EventRow& row : table.rows) {
            std::string name = row.object + "_" + table.event;
            std::string script;
            std::vector<std::string> values;
            for (const Term& cell : row.cells) {
                script += ", " + TermScript(m_program, cell);
                switch (cell.kind) {
                    case Term::Kind::kText:
                        values.push_back(m_names.Literal(cell.text));
                        break;
                    case Term::Kind::kNumber:
                        values.push_back(Number(cell.number));
                        break;
                    case Term::Kind::kBool:
                        values.push_back(cell.number != 0 ? "true" : "false");
                        break;
                    default:
                        m_names.Variable(cell.ref.name);
                        values.push_back("g_VAR_" + cell.ref.name);
                        break;
                }
            }
            std::string call =
                table.frame + "(self, other" + passed + Arguments(table, values, "    ") + ");\n";
            std::string line = "//> " + table.frame + "(" + passedScript +
                               script.substr(std::min<size_t>(2, script.size())) + ");  [" + row.source +
                               "]\n";
            if (!table.block.empty()) {
                out += "    " + line + "    " + call;
                continue;
            }
            m_names.Event(name);
            out += "\n" + line + "void vql_Object_" + name + "(ZV_EVENT_PARAMS) {\n    ZV_EVENT();\n    " +
                   call + "}\n";
        }
        if (!table.block.empty()) out += "}\n";
        return out;
    }

    const std::string& Error() const { return m_error; }

private:
    std::string Code(const texttables::Statement& statement, std::string& owner) {
        switch (statement.kind) {
            case Statement::Kind::kGridLocal:
                m_names.Variable(statement.grid);
                return "ZVRValue " + statement.local + " = ZVGlobal(g_VAR_" + statement.grid + ");";
            case Statement::Kind::kLocal:
                return "ZVRValue " + statement.local + " = TableValue(self, other, " +
                       Parts(statement.value) + ");";
            case Statement::Kind::kStore:
                break;
        }
        const Ref& target = statement.target;
        m_names.Variable(target.name);
        std::string record = "g_VAR_" + target.name;
        const Expression& value = statement.value;
        if (value.terms.size() == 1 && value.terms[0].kind == Term::Kind::kChoose) {
            // choose(...) through its fast path, into a plain variable.
            std::string choose = "ZVChoose(";
            for (size_t i = 0; i < value.terms[0].items.size(); ++i) {
                const Term& item = value.terms[0].items[i];
                if (item.kind != Term::Kind::kNumber && item.kind != Term::Kind::kText)
                    return Fail("choose takes numbers and texts", statement);
                choose +=
                    (i > 0 ? ", " : "") +
                    (item.kind == Term::Kind::kNumber ? Number(item.number) : m_names.Literal(item.text));
            }
            if (!target.indices.empty()) return Fail("choose is stored into a plain variable", statement);
            return (target.scope == Ref::Scope::kGlobal ? "ZVGlobal(" : "ZVVar(self, ") + record +
                   ") = " + choose + ");";
        }
        std::string parts = Parts(value);
        if (target.scope == Ref::Scope::kGlobal) {
            if (!target.indices.empty()) return Fail("a global is stored whole", statement);
            return "TableSetGlobal(self, other, " + record + ", " + parts + ");";
        }
        if (target.scope == Ref::Scope::kObject)
            return Fail("a table stores into self or a global", statement);
        if (target.indices.empty()) return "TableSetVariable(self, other, " + record + ", " + parts + ");";
        if (target.indices.size() > 2) return Fail("a table stores at most two levels deep", statement);
        std::string out;
        if (target.name != owner) {
            owner = target.name;
            out = "TableArrayOwner(\"" + owner + "\");\n" +
                  std::string(statement.subject ? "        " : "    ");
        }
        if (target.indices.size() == 1 && value.terms.size() == 1 &&
            value.terms[0].kind == Term::Kind::kLookup) {
            m_names.Script("scrScript");
            return out + "TableSetRow(self, " + record + ", " + std::to_string(target.indices[0]) + ", " +
                   std::to_string(value.terms[0].row) + ", " + Grid(value.terms[0].grid) + ");";
        }
        out += "TableSet(self, other, " + record;
        for (int index : target.indices) out += ", " + std::to_string(index);
        return out + ", " + parts + ");";
    }

    std::string Grid(const std::string& alias) {
        const texttables::Grid& grid = m_program.grids.at(alias);
        m_names.Variable(grid.global);
        return grid.once ? alias : "g_VAR_" + grid.global;
    }

    std::string Part(const Term& term) {
        switch (term.kind) {
            case Term::Kind::kLookup:
                m_names.Script("scrScript");
                return "Row(" + std::to_string(term.row) + ", " + Grid(term.grid) + ")";
            case Term::Kind::kLookupColumn:
                m_names.Script("scrScript_ext");
                if (m_program.grids.at(term.grid).once) m_error = "ext reads a grid's global";
                if (term.column < 0 || term.column > INT16_MAX) m_error = "a fixed column past 32767";
                return "RowIn(" + std::to_string(term.row) + ", " + Grid(term.grid) + ", " +
                       std::to_string(term.column) + ")";
            case Term::Kind::kText:
                return "Part(" + m_names.Literal(term.text) + ")";
            case Term::Kind::kNumber:
                return "Number(" + Number(term.number) + ")";
            case Term::Kind::kBool:
                return term.number != 0 ? "Bool(true)" : "Bool(false)";
            case Term::Kind::kLocal:
                return "Part(" + term.text + ")";
            case Term::Kind::kCopy: {
                m_names.Variable(term.ref.name);
                if (term.ref.indices.size() != 1) m_error = "a copy names one element";
                std::string element = std::to_string(term.ref.indices.empty() ? 0 : term.ref.indices[0]);
                switch (term.ref.scope) {
                    case Ref::Scope::kSelf:
                        return "Element(g_VAR_" + term.ref.name + ", " + element + ")";
                    case Ref::Scope::kGlobal:
                        return "GlobalElement(g_VAR_" + term.ref.name + ", " + element + ")";
                    case Ref::Scope::kObject:
                        return "ObjectElement(game_objects::" + term.ref.object + ", g_VAR_" + term.ref.name +
                               ", " + element + ")";
                }
                return {};
            }
            case Term::Kind::kString:
                m_names.Builtin("string");
                return "AsText(" + Part(term.items[0]) + ")";
            case Term::Kind::kChoose:
                m_error = "choose stands alone in its value";
                return {};
        }
        return {};
    }

    std::string Parts(const Expression& expression) {
        std::string out = "{";
        for (size_t i = 0; i < expression.terms.size(); ++i)
            out += (i > 0 ? ", " : "") + Part(expression.terms[i]);
        return out + "}";
    }

    std::string Fail(const std::string& message, const texttables::Statement& statement) {
        m_error = m_program.file + ":" + std::to_string(statement.fileLine) + ": " + message;
        return {};
    }

    const Program& m_program;
    Names& m_names;
    std::string m_error;
};

}  // namespace

std::string ScriptLine(const Program& program, const Statement& statement) {
    switch (statement.kind) {
        case Statement::Kind::kGridLocal:
            return "var " + statement.local + " = global." + statement.grid;
        case Statement::Kind::kLocal:
            return "var " + statement.local + " = " + ExpressionScript(program, statement.value);
        case Statement::Kind::kStore:
            return RefScript(statement.target) + " = " + ExpressionScript(program, statement.value);
    }
    return {};
}

bool Emit(const Program& program, const EmitOptions& options, EmittedFiles& files, std::string& error) {
    Names names(options.sharedLiterals);
    Emitter emitter(program, names);
    std::string blocks;
    for (const Block& block : program.blocks) {
        blocks += "\n" + emitter.Block(block);
        if (!emitter.Error().empty()) {
            error = emitter.Error();
            return false;
        }
    }
    for (const EventTable& table : program.eventTables) blocks += emitter.Events(table);
    if (!names.Conflict().empty()) {
        error = names.Conflict();
        return false;
    }
    std::string includes;
    for (const std::string& header : program.includes) includes += "#include \"" + header + "\"\n";

    std::string banner = "// Generated by tools/texttables from " + options.includeDirectory + "/" +
                         options.stem + ".tsv: do not edit.\n";
    std::string listMacro = "ZV_LIST_table_" + options.stem;
    std::string base = options.includeDirectory + "/" + options.stem;

    files.list =
        banner + "#pragma once\n\n// clang-format off\n" + names.List(listMacro) + "// clang-format on\n";
    files.header = banner + "#pragma once\n\n#include \"game/game.h\"\n#include \"" + base +
                   ".gen_list.h\"\n\n" + "ZV_GAME_LIST_DECLARE(" + listMacro + ")\n\n";
    for (const Block& block : program.blocks)
        files.header += "void " + block.name + "(ZVObjectBase* self, ZVObjectBase* other);\n";
    for (const EventTable& table : program.eventTables) {
        if (!table.block.empty()) files.header += CallsSignature(table) + ";\n";
    }
    files.source = banner + "#include \"" + base + ".gen.h\"\n\n#include \"" + options.frameHeader + "\"\n" +
                   includes + "\n" + "using namespace table_parts;\n\nnamespace {\n" +
                   names.LiteralDefinitions() + "}  // namespace\n" + blocks;
    return true;
}

}  // namespace texttables
