// Test support for the text tables: the text holder's variables as plain values, and the checks
// that the tables' rows follow their layout, run on what the holder holds after the game ran the
// tables (or on what a table would write, tools/texttables/evaluate.h). The checks know only the
// layout rules, not the tables' data.
#pragma once

#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "runner/core/object_base.h"
#include "runner/core/rvalue.h"
#include "runner/core/script_array.h"
#include "runner/core/variable_registry.h"
#include "runner/interface/zv_values.h"
#include "tools/texttables/evaluate.h"

namespace text_holder {

using texttables::Model;
using texttables::Value;

inline Value ToValue(const RValue& value) {
    Value out;
    switch (value.Kind()) {
        case VALUE_STRING:
            return Value::Text(ZVText(value));
        case VALUE_NUMBER:
        case VALUE_BOOL:
            out.number = value.val;
            return out;
        case VALUE_ARRAY: {
            out.kind = Value::Kind::kArray;
            int32_t length = Array_GetLength(value.pRefArray);
            for (int32_t i = 0; i < length; ++i) out.items.push_back(ToValue(value.pRefArray->m_Array[i]));
            return out;
        }
        default:
            return Value::Text("<kind " + std::to_string(value.Kind()) + ">");
    }
}

// Every variable of an instance, by name.
inline Model Variables(ZVObjectBase* object) {
    Model model;
    if (object == nullptr || object->m_pNamedVars == nullptr) return model;
    for (auto& element : *object->m_pNamedVars) {
        model.variables[Code_Variable_Find_Name(0, element.k)] = ToValue(*element.v);
    }
    return model;
}

// The element, or null when the variable is no array or is shorter.
inline const Value* At(const Model& model, const std::string& name, size_t index) {
    auto found = model.variables.find(name);
    if (found == model.variables.end() || found->second.kind != Value::Kind::kArray) return nullptr;
    if (index >= found->second.items.size()) return nullptr;
    return &found->second.items[index];
}
inline size_t LengthOf(const Model& model, const std::string& name) {
    auto found = model.variables.find(name);
    return found == model.variables.end() || found->second.kind != Value::Kind::kArray
               ? 0
               : found->second.items.size();
}

// The row of a placeholder text "<language> <table> <row>" of the given table, or none.
inline std::optional<int> RowOf(const Value* value, const std::string& table) {
    if (value == nullptr || value->kind != Value::Kind::kText) return std::nullopt;
    std::smatch match;
    static const std::regex placeholder("^[a-z]+ ([a-z]+) ([0-9]+)$");
    if (!std::regex_match(value->text, match, placeholder) || match[1] != table) return std::nullopt;
    return std::stoi(match[2]);
}

// The rows of `table` that a walk over the elements meets, in order.
struct RowWalk {
    std::string table;
    std::vector<int> rows;
    void Take(const Model& model, const std::string& name, size_t first, size_t last) {
        for (size_t k = first; k <= last; ++k) {
            if (std::optional<int> row = RowOf(At(model, name, k), table)) rows.push_back(*row);
        }
    }
};

inline std::string Describe(const std::vector<int>& got, const std::vector<int>& expected) {
    size_t at = 0;
    while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
    std::string text = "the walk meets " + std::to_string(got.size()) + " rows, " +
                       std::to_string(expected.size()) + " expected; first difference at " +
                       std::to_string(at);
    if (at < got.size()) text += ": row " + std::to_string(got[at]);
    if (at < expected.size()) text += " where " + std::to_string(expected[at]) + " belongs";
    return text;
}

// Perks: the heading takes row 1, then perk k (ascending) the next row for its name, the next for
// its description and, for the perks with a message, the next for that: rows 1 to 139 of the perk
// grid, each once, in this order.
inline std::string CheckPerkRows(const Model& model) {
    RowWalk walk{"perk", {}};
    walk.Take(model, "trnsl_upgrade_basic", 0, 0);
    for (size_t k = 1; k <= 69; ++k) {
        walk.Take(model, "trnsl_upgrade", k, k);
        walk.Take(model, "trnsl_upgrade_name", k, k);
        walk.Take(model, "trnsl_upgrade_extra", k, k);
    }
    std::vector<int> expected;
    for (int row = 1; row <= 139; ++row) expected.push_back(row);
    return walk.rows == expected ? "" : "perk rows: " + Describe(walk.rows, expected);
}

// Events 1 to 44: each array takes the rows after the one before it, element k its first row plus
// k, from row 1 to row 318; evt035 starts on evt034's last row (265), and evt044[4] is row 983.
inline std::string CheckEventRows(const Model& model) {
    RowWalk walk{"event", {}};
    for (int event = 1; event <= 44; ++event) {
        char name[16];
        snprintf(name, sizeof(name), event == 29 ? "evt%03d_n" : "evt%03d", event);
        size_t length = LengthOf(model, name);
        if (length == 0) return std::string("no array ") + name;
        walk.Take(model, name, 0, event == 44 ? 3 : length - 1);
    }
    std::vector<int> expected;
    for (int row = 1; row <= 318; ++row) {
        expected.push_back(row);
        if (row == 265) expected.push_back(row);
    }
    if (walk.rows != expected) return "event rows: " + Describe(walk.rows, expected);
    if (RowOf(At(model, "evt044", 4), "event") != 983) return "evt044[4] is not row 983";
    if (LengthOf(model, "evt044") != 5) return "evt044 has not five elements";
    return "";
}

// Enemies 01 to 16 and ex01, in the script's order: the set-up, subtitle, telegraph and combat
// elements that take rows take 39 to 204 of the enemy grid, each once, in order.
inline std::string CheckEnemyRows(const Model& model) {
    RowWalk walk{"enm", {}};
    std::vector<std::string> records;
    for (int enemy = 1; enemy <= 16; ++enemy) {
        char name[8];
        snprintf(name, sizeof(name), "e%02d", enemy);
        records.push_back(name);
        if (enemy == 10) records.push_back("ex01");
    }
    for (const std::string& record : records) {
        for (const char* part : {"_setup", "_subtitle", "_telegraph", ""}) {
            std::string name = record + part;
            size_t length = LengthOf(model, name);
            if (length > 0) walk.Take(model, name, 0, length - 1);
        }
    }
    std::vector<int> expected;
    for (int row = 39; row <= 204; ++row) expected.push_back(row);
    // The shared words (rows 1 to 20) stand in records too: the walk counts only the records' own.
    std::vector<int> own;
    for (int row : walk.rows) {
        if (row >= 39) own.push_back(row);
    }
    return own == expected ? "" : "enemy rows: " + Describe(own, expected);
}

inline std::string CheckMysteryLengths(const Model& model) {
    if (LengthOf(model, "trn_mystery11") != 48) return "trn_mystery11 has not 48 elements";
    if (LengthOf(model, "trn_mystery12_book") != 17) return "trn_mystery12_book has not 17 elements";
    return "";
}

}  // namespace text_holder
