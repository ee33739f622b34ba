// Running a table's statements on a model of the instance they write, outside the game: the
// values are texts, numbers and arrays, looked-up texts come from a function. Tests use it to
// see what a changed table would write.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/texttables/text_tables.h"

namespace texttables {

// A value as the statements make it: a number, a text, or an array of values.
struct Value {
    enum class Kind { kNumber, kText, kArray };
    Kind kind = Kind::kNumber;
    double number = 0;
    std::string text;
    std::vector<Value> items;

    bool operator==(const Value&) const = default;

    static Value Text(std::string text) {
        Value value;
        value.kind = Kind::kText;
        value.text = std::move(text);
        return value;
    }
};

// The variables of the instance that runs the statements (object reads reach it too), and the
// globals.
struct Model {
    std::map<std::string, Value> variables;
    std::map<std::string, Value> globals;
};

// The text of a row of a grid (named by its global) in the language's column, or in a given one.
using LookupText = std::function<std::string(const std::string& grid, int row, int column)>;
constexpr int kLanguageColumn = -1;

// Runs one block on the model. False with the reason when a statement reads what is not there.
bool Evaluate(const Program& program, const std::string& block, Model& model, const LookupText& lookup,
              std::string& error);

}  // namespace texttables
