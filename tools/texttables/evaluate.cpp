/*
 * Runs one named block of a parsed program against a model, showing what its stores would write.
 * Evaluate finds the block and gives it to a Runner made for that run, which takes the statements
 * in order, skips those whose guard does not match and computes each value term by term. Locals
 * live in the Runner and vanish with it, while stores go straight into the caller's model, so
 * whatever was written before a failing statement stays there.
 */
#include "tools/texttables/evaluate.h"

#include <cmath>

namespace texttables {

namespace {

// Keeps references to the program, the model and the look-up function, so all three must outlive
// it.
class Runner {
public:
    Runner(const Program& program, Model& model, const LookupText& lookup)
        : m_program(program), m_model(model), m_lookup(lookup) {}

    bool Run(const Block& block, std::string& error) {
        for (const Statement& statement : block.statements) {
            // A guarded statement runs when its subject is at that moment a number equal to the
            // guard. A missing subject or a text skips it without an error. The subject is read
            // again for each statement, so a store into it counts for the guards that follow.
            if (statement.subject) {
                const Value* subject = Read(*statement.subject);
                if (subject == nullptr || subject->kind != Value::Kind::kNumber ||
                    subject->number != statement.guard)
                    continue;
            }
            bool done = true;
            switch (statement.kind) {
                case Statement::Kind::kGridLocal:
                    m_gridLocals[statement.local] = statement.grid;
                    break;
                case Statement::Kind::kLocal:
                    done = Compute(statement.value, m_locals[statement.local]);
                    break;
                case Statement::Kind::kStore: {
                    Value value;
                    done = Compute(statement.value, value);
                    // The value is complete before Write creates or grows anything, so a failing
                    // value leaves the target as it was.
                    if (done) Write(statement.target) = std::move(value);
                    break;
                }
            }
            if (!done) {
                error = m_program.file + ":" + std::to_string(statement.fileLine) + ": " + m_error;
                return false;
            }
        }
        return true;
    }

private:
    std::map<std::string, Value>& Scope(const Ref& ref) {
        return ref.scope == Ref::Scope::kGlobal ? m_model.globals : m_model.variables;
    }
    // Creates nothing, unlike Write: null stands for a missing name, an index past the end or an
    // index into something that is no array.
    const Value* Read(const Ref& ref) {
        auto& scope = Scope(ref);
        auto found = scope.find(ref.name);
        if (found == scope.end()) return nullptr;
        const Value* value = &found->second;
        for (int index : ref.indices) {
            if (value->kind != Value::Kind::kArray || index >= static_cast<int>(value->items.size()))
                return nullptr;
            value = &value->items[static_cast<size_t>(index)];
        }
        return value;
    }
    // The element a store writes: every level made an array and grown as the runtime does.
    Value& Write(const Ref& ref) {
        Value* value = &Scope(ref)[ref.name];
        for (int index : ref.indices) {
            // A number or text in the way is replaced by an empty array. Writing x[2] while x is 5
            // leaves three items, the first two being the default number 0.
            if (value->kind != Value::Kind::kArray) *value = Value{Value::Kind::kArray, 0, {}, {}};
            if (index >= static_cast<int>(value->items.size()))
                value->items.resize(static_cast<size_t>(index) + 1);
            value = &value->items[static_cast<size_t>(index)];
        }
        return *value;
    }
    // A once grid goes through the local that its kGridLocal statement set earlier in this run.
    std::string GridOf(const std::string& alias) {
        const texttables::Grid& grid = m_program.grids.at(alias);
        return grid.once ? m_gridLocals[alias] : grid.global;
    }
    bool Term(const texttables::Term& term, Value& out) {
        switch (term.kind) {
            case Term::Kind::kLookup:
                out = Value::Text(m_lookup(GridOf(term.grid), term.row, kLanguageColumn));
                return true;
            case Term::Kind::kLookupColumn:
                out = Value::Text(m_lookup(GridOf(term.grid), term.row, term.column));
                return true;
            case Term::Kind::kText:
                out = Value::Text(term.text);
                return true;
            case Term::Kind::kNumber:
            case Term::Kind::kBool:
                out = Value{Value::Kind::kNumber, term.number, {}, {}};
                return true;
            case Term::Kind::kLocal:
                out = m_locals[term.text];
                return true;
            case Term::Kind::kCopy: {
                const Value* value = Read(term.ref);
                if (value == nullptr) {
                    m_error = "reads " + term.ref.name + " before it is written";
                    return false;
                }
                out = *value;
                return true;
            }
            case Term::Kind::kString: {
                Value inner;
                if (!Term(term.items[0], inner)) return false;
                // A whole number is written without a fraction: 3 gives "3", while 2.5 gives
                // "2.500000".
                if (inner.kind == Value::Kind::kNumber) {
                    double whole = std::floor(inner.number);
                    out = Value::Text(whole == inner.number ? std::to_string(static_cast<long long>(whole))
                                                            : std::to_string(inner.number));
                } else {
                    out = inner;
                }
                return true;
            }
            // Takes the first choice and leaves the others unevaluated, so repeated runs agree.
            case Term::Kind::kChoose:
                return Term(term.items.front(), out);
        }
        return false;
    }
    // One term alone may have any kind, but a sum joins texts only: "a" + 1 fails, "a" + string(1)
    // gives "a1". After a failure `out` may hold a partial result.
    bool Compute(const Expression& expression, Value& out) {
        for (size_t i = 0; i < expression.terms.size(); ++i) {
            Value part;
            if (!Term(expression.terms[i], part)) return false;
            if (i == 0) {
                out = std::move(part);
                continue;
            }
            if (out.kind != Value::Kind::kText || part.kind != Value::Kind::kText) {
                m_error = "joins a value that is not a text";
                return false;
            }
            out.text += part.text;
        }
        return true;
    }

    const Program& m_program;
    Model& m_model;
    const LookupText& m_lookup;
    std::map<std::string, Value> m_locals;
    std::map<std::string, std::string> m_gridLocals;
    std::string m_error;
};

}  // namespace

bool Evaluate(const Program& program, const std::string& block, Model& model, const LookupText& lookup,
              std::string& error) {
    for (const Block& b : program.blocks) {
        if (b.name == block) return Runner(program, model, lookup).Run(b, error);
    }
    error = "no block " + block;
    return false;
}

}  // namespace texttables
