// Reading a table file into blocks of statements (the format: text_tables.h).
#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string_view>

#include "tools/texttables/text_tables.h"

namespace texttables {

namespace {

// The body stays unparsed text with its $parameter marks, so a mistake in it is reported at the
// line that calls the macro.
struct Macro {
    std::vector<std::string> parameters;
    std::string body;
};

std::string Trim(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(begin, end - begin + 1));
}

// Gives one cell more than the line has tabs, so empty cells keep their place and the callers'
// cell counts hold. Quotes are not considered: a tab character inside a quoted text would split
// it, which is why such a text spells it as \t.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        cells.push_back(
            Trim(std::string_view(line).substr(start, tab == std::string::npos ? tab : tab - start)));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return cells;
}

// Splits at the commas that stand outside quotes, parentheses and brackets.
std::vector<std::string> SplitTopLevel(const std::string& text) {
    // An empty text gives one empty part, not an empty list, so a caller that reads parameters
    // drops empty parts itself.
    std::vector<std::string> parts;
    int depth = 0;
    bool quoted = false;
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            current += c;
            // A backslash takes the next character along, so an escaped quote does not end the
            // text. Both characters are kept as written, because Tokens::Text decodes the escapes
            // later.
            if (c == '\\' && i + 1 < text.size()) {
                current += text[++i];
            } else if (c == '"') {
                quoted = false;
            }
            continue;
        }
        if (c == '"') quoted = true;
        if (c == '(' || c == '[') ++depth;
        if (c == ')' || c == ']') --depth;
        // Only a comma at depth 0 splits: choose(a, b), "x,y" gives two parts, the call and the
        // text.
        if (c == ',' && depth == 0) {
            parts.push_back(Trim(current));
            current.clear();
            continue;
        }
        current += c;
    }
    parts.push_back(Trim(current));
    return parts;
}

// The position of the ")" that closes the "(" at `open`, or npos.
size_t MatchingClose(const std::string& text, size_t open) {
    int level = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') ++level;
        if (text[i] == ')' && --level == 0) return i;
    }
    return std::string::npos;
}

// Marks an element or target that is to stay unwritten. The whole cell must match, so -1 is still
// a value.
bool IsSkip(const std::string& cell) {
    return cell.empty() || cell == "-" || cell == "–";  // "-" or an en dash
}

// Carries the state that one line leaves for the next: the header, the open block or table, the
// macros and the locals. Line must get the lines in file order, and Finish must follow once before
// Failed gives the final answer. A problem does not stop the parsing, so the program is complete
// only if Failed is false.
class Parser {
public:
    Parser(const std::string& file, Program& program, std::string& problems)
        : m_file(file), m_program(program), m_problems(problems) {}

    void Line(int number, const std::string& line);
    void Finish();
    bool Failed() const { return m_failed; }

private:
    // Records the problem and returns, so one pass can report several lines. The position comes
    // from m_line, which must be set first. Callers have to leave by themselves; those that return
    // void can write `return Fail(...)`.
    void Fail(const std::string& message) {
        m_failed = true;
        m_problems += m_file + ":" + std::to_string(m_line) + ": " + message + "\n";
    }
    void Directive(const std::vector<std::string>& cells);
    void EventRowLine(const std::vector<std::string>& cells);
    void CaseRow(const std::vector<std::string>& cells);
    void StatementLine(const std::vector<std::string>& cells);
    // Adds the statements of `target` (a run or one element) receiving `value`.
    void Store(const std::string& targetText, const std::string& valueText, const std::string& source,
               std::optional<Ref> subject = std::nullopt, double guard = 0);
    // Returns false without a message, so the caller reports the problem. Without a run, both run
    // bounds come back as -1.
    bool ParseTarget(const std::string& text, Ref& ref, int& runFirst, int& runLast);
    bool ParseExpression(const std::string& text, Expression& expression, int depth = 0);
    std::string ExpandMacros(const std::string& text, int depth);
    // The pointer leads into m_program.blocks and holds only until the next @block adds an
    // element.
    Block* CurrentBlock() {
        if (m_program.blocks.empty()) {
            Fail("a statement before the first @block");
            return nullptr;
        }
        return &m_program.blocks.back();
    }

    std::string m_file;
    Program& m_program;
    std::string& m_problems;
    bool m_failed = false;
    int m_line = 0;
    bool m_header = false;
    // Macros, like grids, last to the end of the file; @block clears just the locals.
    std::map<std::string, Macro> m_macros;
    // Names declared by @local in the current block, kept so that an expression can be checked
    // while it is read. Their values are in the block's kLocal statements.
    std::set<std::string> m_locals;
    // An open case table: its subject and its columns' targets.
    std::optional<Ref> m_caseSubject;
    // While this is set, the last entry of m_program.eventTables is the open table, and
    // m_eventHeader tells whether its column line has been read.
    bool m_inEvents = false;
    bool m_eventHeader = false;
    std::vector<std::string> m_caseColumns;
    bool m_caseHeader = false;
    // Counts over the whole file and is not reset per table, so rows of different case tables get
    // different numbers.
    int m_caseRows = 0;
};

// ---------------------------------------------------------------------------------------------
// Expressions

class Tokens {
public:
    explicit Tokens(const std::string& text) : m_text(text) {}

    void SkipBlanks() {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t')) ++m_at;
    }
    bool AtEnd() {
        SkipBlanks();
        return m_at >= m_text.size();
    }
    // At the end it gives '\0', which matches none of the characters the callers ask for.
    char Peek() {
        SkipBlanks();
        return m_at < m_text.size() ? m_text[m_at] : '\0';
    }
    // Consumes `what` only if it comes next; otherwise nothing but blanks is passed, and the
    // caller can try another reading. It compares characters, not whole tokens.
    bool Take(std::string_view what) {
        SkipBlanks();
        if (m_text.compare(m_at, what.size(), what) != 0) return false;
        m_at += what.size();
        return true;
    }
    bool Identifier(std::string& out) {
        SkipBlanks();
        size_t start = m_at;
        if (m_at >= m_text.size() ||
            !(std::isalpha(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '_'))
            return false;
        while (m_at < m_text.size() &&
               (std::isalnum(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '_'))
            ++m_at;
        out = m_text.substr(start, m_at - start);
        return true;
    }
    bool Integer(int& out) {
        SkipBlanks();
        size_t start = m_at;
        if (m_at < m_text.size() && m_text[m_at] == '-') ++m_at;
        size_t digits = m_at;
        while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
        // A lone minus sign is no number, so the position goes back to where it was and the caller
        // can read something else there.
        if (m_at == digits) {
            m_at = start;
            return false;
        }
        out = std::atoi(m_text.substr(start, m_at - start).c_str());
        return true;
    }
    // A number: an integer with an optional fraction.
    bool Number(double& out) {
        SkipBlanks();
        size_t start = m_at;
        int whole = 0;
        if (!Integer(whole)) return false;
        // The dot belongs to the number only when a digit follows it, so reading "5..8" gives 5
        // and leaves the two dots in place.
        if (m_at + 1 < m_text.size() && m_text[m_at] == '.' &&
            std::isdigit(static_cast<unsigned char>(m_text[m_at + 1]))) {
            ++m_at;
            while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
        }
        out = std::strtod(m_text.substr(start, m_at - start).c_str(), nullptr);
        return true;
    }
    // A quoted text with its escapes; false (and `error` set) when it does not close.
    bool Text(std::string& out, std::string& error) {
        // True means that a text starts here, even a broken one, so the caller must look at
        // `error` before using `out`. False means that the value is something other than a text.
        SkipBlanks();
        if (m_at >= m_text.size() || m_text[m_at] != '"') return false;
        ++m_at;
        out.clear();
        while (m_at < m_text.size() && m_text[m_at] != '"') {
            char c = m_text[m_at++];
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character leaves the text open, and the check after the loop
            // reports that.
            if (m_at >= m_text.size()) break;
            char e = m_text[m_at++];
            switch (e) {
                case 'r':
                    out += '\r';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                default:
                    error = std::string("unknown escape \\") + e;
                    return true;
            }
        }
        if (m_at >= m_text.size()) {
            error = "a text without its closing quote";
            return true;
        }
        ++m_at;
        return true;
    }
    // Blanks are skipped first, so after Peek has seen a "(" the result starts with it, as
    // MatchingClose(rest, 0) needs.
    std::string Rest() {
        SkipBlanks();
        return m_text.substr(m_at);
    }

private:
    // A copy and not a reference, since ParseExpression replaces its Tokens by one built from a
    // temporary substring.
    std::string m_text;
    size_t m_at = 0;
};

// Reads `[i]`... after a name: constant indices.
bool ReadIndices(Tokens& tokens, std::vector<int>& indices) {
    // No bracket at all is accepted and leaves the list empty; [2][0] gives 2 and 0. The one
    // failure is a bracket without a whole number from 0 up or without its close.
    while (tokens.Take("[")) {
        int index = 0;
        if (!tokens.Integer(index) || index < 0 || !tokens.Take("]")) return false;
        indices.push_back(index);
    }
    return true;
}

// Works on the text before any term is read. With `@macro Row(g, n) = $g $n + "\n"`, the value
// Row(Names, 3) becomes (Names 3 + "\n"). After a problem it reports it and hands back the text it
// was given, so parsing goes on and m_failed carries the result.
std::string Parser::ExpandMacros(const std::string& text, int depth) {
    // Finds `Name(` for each macro outside quotes and replaces the call by the body.
    std::string out;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Quoted text is copied unchanged, so a macro's name inside it is not a call.
        if (quoted) {
            out += c;
            if (c == '\\' && i + 1 < text.size()) {
                out += text[++i];
            } else if (c == '"') {
                quoted = false;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            out += c;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t end = i;
            while (end < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                ++end;
            std::string name = text.substr(i, end - i);
            auto macro = m_macros.find(name);
            // The "(" must follow the name directly. Every other name passes through unchanged,
            // and ParseExpression decides what it means.
            if (macro != m_macros.end() && end < text.size() && text[end] == '(') {
                size_t close = MatchingClose(text, end);
                if (close == std::string::npos) {
                    Fail("the call of " + name + " does not close");
                    return text;
                }
                std::vector<std::string> arguments = SplitTopLevel(text.substr(end + 1, close - end - 1));
                if (arguments.size() != macro->second.parameters.size()) {
                    Fail(name + " takes " + std::to_string(macro->second.parameters.size()) + " arguments");
                    return text;
                }
                std::string body = macro->second.body;
                for (size_t p = 0; p < arguments.size(); ++p) {
                    std::string key = "$" + macro->second.parameters[p];
                    // The search continues behind the inserted argument. An argument that contains
                    // the key itself would otherwise be replaced again and again without end.
                    for (size_t at = body.find(key); at != std::string::npos; at = body.find(key, at)) {
                        body.replace(at, key.size(), arguments[p]);
                        at += arguments[p].size();
                    }
                }
                // Stops a macro that calls itself, directly or through another. The outermost call
                // has depth 0, so nine levels expand and a call found at depth 9 fails.
                if (depth > 8) {
                    Fail("macros nest too deep");
                    return text;
                }
                // The arguments are already in the body here, so this pass expands macro calls
                // inside them as well. The parentheses keep the body together as one argument or
                // one part of a sum.
                out += "(" + ExpandMacros(body, depth + 1) + ")";
                i = close;
                continue;
            }
            out += name;
            // `i` is left on the name's last character because the loop's own step moves past it.
            i = end - 1;
            continue;
        }
        out += c;
    }
    return out;
}

// Reads terms joined by + into one flat list, which it appends to `expression`, so callers pass an
// empty one. Macros are expanded once, at depth 0; the nested calls for parentheses and arguments
// get text that is already expanded. Whenever it returns false, at least one problem has been
// recorded.
bool Parser::ParseExpression(const std::string& source, Expression& expression, int depth) {
    std::string text = depth == 0 ? ExpandMacros(source, 0) : source;
    Tokens tokens(text);
    while (true) {
        Term term;
        std::string name, error;
        double number = 0;
        if (tokens.Peek() == '(') {
            // A parenthesised sum (a macro's body) joins the sum around it: + is left to right.
            std::string rest = tokens.Rest();
            size_t close = MatchingClose(rest, 0);
            if (close == std::string::npos) {
                Fail("a parenthesis does not close: " + source);
                return false;
            }
            Expression nested;
            if (!ParseExpression(rest.substr(1, close - 1), nested, depth + 1)) return false;
            // Nested terms move up into this list: "a" + ("b" + "c") ends as three terms, the same
            // as without parentheses.
            for (Term& t : nested.terms) expression.terms.push_back(std::move(t));
            tokens = Tokens(rest.substr(close + 1));
        } else if (tokens.Text(term.text, error)) {
            if (!error.empty()) {
                Fail(error + ": " + source);
                return false;
            }
            term.kind = Term::Kind::kText;
            expression.terms.push_back(std::move(term));
        } else if (tokens.Number(number)) {
            term.kind = Term::Kind::kNumber;
            term.number = number;
            expression.terms.push_back(std::move(term));
        } else if (tokens.Identifier(name)) {
            if (tokens.Peek() == '(') {
                std::string rest = tokens.Rest();
                size_t close = MatchingClose(rest, 0);
                if (close == std::string::npos) {
                    Fail("the call of " + name + " does not close: " + source);
                    return false;
                }
                std::vector<std::string> arguments = SplitTopLevel(rest.substr(1, close - 1));
                // The outer reading moves behind the call now; each argument is read by a Tokens
                // of its own.
                tokens = Tokens(rest.substr(close + 1));
                if (name == "string" || name == "choose") {
                    term.kind = name == "string" ? Term::Kind::kString : Term::Kind::kChoose;
                    for (const std::string& argument : arguments) {
                        Expression part;
                        // An argument may be a parenthesised macro body, but it must come down to
                        // exactly one term: choose("a" + "b", "c") is refused.
                        if (!ParseExpression(argument, part, depth + 1) || part.terms.size() != 1) {
                            Fail(name + " takes single terms: " + source);
                            return false;
                        }
                        term.items.push_back(std::move(part.terms[0]));
                    }
                    if (name == "string" && term.items.size() != 1) {
                        Fail("string takes one term: " + source);
                        return false;
                    }
                } else if (name == "ext") {
                    Expression part;
                    // With a wrong number of arguments this gets an empty text, and the size check
                    // below, which comes first, keeps arguments[0] from being read. ext(Names 3,
                    // 2) becomes row 3 of Names in column 2.
                    Tokens column(arguments.size() == 2 ? arguments[1] : "");
                    if (arguments.size() != 2 || !ParseExpression(arguments[0], part, depth + 1) ||
                        part.terms.size() != 1 || part.terms[0].kind != Term::Kind::kLookup ||
                        !column.Integer(term.column) || !column.AtEnd()) {
                        Fail("ext takes a look-up and a column: " + source);
                        return false;
                    }
                    term.kind = Term::Kind::kLookupColumn;
                    term.grid = part.terms[0].grid;
                    term.row = part.terms[0].row;
                } else {
                    Fail("unknown function " + name + ": " + source);
                    return false;
                }
                expression.terms.push_back(std::move(term));
            } else if (tokens.Peek() == '.') {
                tokens.Take(".");
                std::string variable;
                if (!tokens.Identifier(variable)) {
                    Fail("a variable name after " + name + ".: " + source);
                    return false;
                }
                term.kind = Term::Kind::kCopy;
                // The name before the dot is either the word global or the object whose variable
                // is read.
                term.ref.scope = name == "global" ? Ref::Scope::kGlobal : Ref::Scope::kObject;
                if (term.ref.scope == Ref::Scope::kObject) term.ref.object = name;
                term.ref.name = variable;
                if (!ReadIndices(tokens, term.ref.indices)) {
                    Fail("indices are constant whole numbers: " + source);
                    return false;
                }
                expression.terms.push_back(std::move(term));
            } else if (tokens.Peek() == '[') {
                // The index is what marks this as a variable; a bare name without one is taken as
                // a local further down.
                term.kind = Term::Kind::kCopy;
                term.ref.name = name;
                if (!ReadIndices(tokens, term.ref.indices)) {
                    Fail("indices are constant whole numbers: " + source);
                    return false;
                }
                expression.terms.push_back(std::move(term));
            } else {
                int row = 0;
                // A name followed by a whole number is a look-up, such as Names 3. In `name + 3`
                // Integer meets the plus sign and consumes nothing, so the name is read as a
                // local.
                if (tokens.Integer(row)) {
                    if (!m_program.grids.contains(name)) {
                        Fail("no grid " + name + " (declare it with @grid): " + source);
                        return false;
                    }
                    if (row < 1) {
                        Fail("rows count from 1: " + source);
                        return false;
                    }
                    term.kind = Term::Kind::kLookup;
                    term.grid = name;
                    term.row = row;
                    int last = 0;
                    // Names 5..8 becomes row 5 with 4 in `column`. Both ends belong to the range,
                    // so 5..5 is a range of one row.
                    if (tokens.Take("..")) {
                        if (!tokens.Integer(last) || last < row) {
                            Fail("a row range runs upwards: " + source);
                            return false;
                        }
                        // A range is kept as its first row and its length in `column`; Store
                        // expands it.
                        term.column = last - row + 1;
                    }
                    expression.terms.push_back(std::move(term));
                } else if (name == "true" || name == "false") {
                    term.kind = Term::Kind::kBool;
                    term.number = name == "true" ? 1 : 0;
                    expression.terms.push_back(std::move(term));
                } else {
                    if (!m_locals.contains(name)) {
                        Fail("no local " + name + " (declare it with @local): " + source);
                        return false;
                    }
                    term.kind = Term::Kind::kLocal;
                    term.text = name;
                    expression.terms.push_back(std::move(term));
                }
            }
        } else {
            Fail("cannot read the value at \"" + tokens.Rest() + "\": " + source);
            return false;
        }
        // The loop ends only after a complete term, so a trailing + goes round again and fails for
        // want of a value.
        if (tokens.AtEnd()) break;
        if (!tokens.Take("+")) {
            Fail("terms are joined by +: " + source);
            return false;
        }
    }
    if (expression.terms.empty()) {
        Fail("an empty value");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Targets and statements

bool Parser::ParseTarget(const std::string& text, Ref& ref, int& runFirst, int& runLast) {
    Tokens tokens(text);
    std::string name;
    runFirst = runLast = -1;
    if (!tokens.Identifier(name)) return false;
    if (tokens.Take(".")) {
        // Of the dotted names only global.name can be written; a variable of another object can be
        // read but is no target.
        if (name != "global" || !tokens.Identifier(ref.name)) return false;
        ref.scope = Ref::Scope::kGlobal;
    } else {
        ref.name = name;
    }
    while (tokens.Take("[")) {
        int index = 0;
        // A run has to be the last index, since any bracket after it is refused: x[1][0..3] is a
        // target, x[0..3][1] is not.
        if (runFirst >= 0 || !tokens.Integer(index) || index < 0) return false;
        if (tokens.Take("..")) {
            int last = 0;
            if (!tokens.Integer(last) || last < index) return false;
            runFirst = index;
            runLast = last;
        }
        if (!tokens.Take("]")) return false;
        // For a run this is its first index, a place that Store overwrites for each element.
        ref.indices.push_back(index);
    }
    return tokens.AtEnd();
}

// Each written element becomes a kStore statement of its own, with the same source and line, so a
// run of four gives up to four statements. A problem halfway through a list leaves the statements
// already added in the block.
void Parser::Store(const std::string& targetText, const std::string& valueText, const std::string& source,
                   std::optional<Ref> subject, double guard) {
    Block* block = CurrentBlock();
    if (block == nullptr) return;
    Ref target;
    int runFirst = -1, runLast = -1;
    if (!ParseTarget(targetText, target, runFirst, runLast)) {
        Fail("cannot read the target \"" + targetText + "\"");
        return;
    }
    auto add = [&](const Ref& element, Expression value) {
        Statement statement;
        statement.kind = Statement::Kind::kStore;
        statement.target = element;
        statement.value = std::move(value);
        statement.source = source;
        statement.fileLine = m_line;
        statement.subject = subject;
        statement.guard = guard;
        // The statements of one case row share a number, because m_caseRows rises only after the
        // whole row; -1 marks a store outside a case table.
        statement.caseRow = subject ? m_caseRows : -1;
        block->statements.push_back(std::move(statement));
    };
    // ParseExpression leaves a range's length in `column`, and a length of 1 counts as a range
    // too.
    auto isRange = [](const Term& term) { return term.kind == Term::Kind::kLookup && term.column > 0; };
    if (runFirst < 0) {
        Expression value;
        if (!ParseExpression(valueText, value)) return;
        for (const Term& term : value.terms) {
            if (isRange(term)) return Fail("a row range needs a run target: " + targetText);
        }
        add(target, std::move(value));
        return;
    }
    // Both ends count: x[2..4] has 3 elements, and element(2) is x[4].
    int count = runLast - runFirst + 1;
    auto element = [&](int k) {
        Ref ref = target;
        ref.indices.back() = runFirst + k;
        return ref;
    };
    // The list is split before macros are expanded, so a macro call counts as one value however
    // many arguments it has.
    std::vector<std::string> items = SplitTopLevel(valueText);
    if (items.size() == 1) {
        // One value for the whole run: a row range stands alone and gives each element its row;
        // any other value is written into every element.
        Expression value;
        if (!ParseExpression(items[0], value)) return;
        bool ranged = false;
        for (const Term& term : value.terms) ranged = ranged || isRange(term);
        if (ranged && value.terms.size() != 1)
            return Fail("a row range stands alone in its value: " + valueText);
        // Rows and elements must match one to one; a range is neither cut short nor repeated.
        if (ranged && value.terms[0].column != count) {
            return Fail("the run " + targetText + " has " + std::to_string(count) + " elements, the rows " +
                        std::to_string(value.terms[0].column));
        }
        for (int k = 0; k < count; ++k) {
            Expression one = value;
            // For x[0..3] receiving Names 5..8, k = 2 writes row 7 into x[2]. Setting `column`
            // back to 0 turns the copy into an ordinary look-up, so no range mark gets into the
            // program.
            if (ranged) {
                one.terms[0].row += k;
                one.terms[0].column = 0;
            }
            add(element(k), std::move(one));
        }
        return;
    }
    if (static_cast<int>(items.size()) != count) {
        return Fail("the run " + targetText + " has " + std::to_string(count) + " elements, the list " +
                    std::to_string(items.size()) + " values");
    }
    for (int k = 0; k < count; ++k) {
        // A skipped item still uses up its place: x[0..2] with "a", -, "b" writes x[0] and x[2]
        // and leaves x[1] alone.
        if (IsSkip(items[k])) continue;
        Expression value;
        if (!ParseExpression(items[k], value)) return;
        for (const Term& term : value.terms) {
            if (isRange(term)) return Fail("a row range in a list of values: " + items[k]);
        }
        add(element(k), std::move(value));
    }
}

// @include and @block take their whole second cell and return early. What comes after them has the
// form name = value, so that form is checked once for all of them, even before an unknown
// directive is reported.
void Parser::Directive(const std::vector<std::string>& cells) {
    const std::string& name = cells[0];
    std::string value = cells.size() > 1 ? cells[1] : "";
    if (name == "@include") {
        if (value.empty()) return Fail("@include names a header");
        m_program.includes.push_back(value);
        return;
    }
    if (name == "@block") {
        if (value.empty()) return Fail("@block names its function");
        // Block names must be unique because Evaluate runs the first block that has the name.
        for (const Block& block : m_program.blocks) {
            if (block.name == value) return Fail("a second @block " + value);
        }
        m_program.blocks.push_back(Block{value, {}});
        m_locals.clear();
        for (const auto& [alias, grid] : m_program.grids) {
            if (grid.once) m_locals.erase(alias);
        }
        return;
    }
    // Splits at the first =, so the right side may contain more of them, for example in a macro's
    // text.
    size_t equals = value.find('=');
    std::string left = Trim(std::string_view(value).substr(0, equals));
    std::string right = equals == std::string::npos ? "" : Trim(std::string_view(value).substr(equals + 1));
    if (equals == std::string::npos || left.empty() || right.empty())
        return Fail(name + " reads: name = value");
    if (name == "@grid") {
        Grid grid;
        std::istringstream words(right);
        std::string once;
        words >> grid.global >> once;
        grid.once = once == "once";
        if (grid.global.empty() || (!once.empty() && !grid.once))
            return Fail("@grid reads: alias = GLOBAL [once]");
        if (m_program.grids.contains(left)) return Fail("a second @grid " + left);
        m_program.grids[left] = grid;
        // A plain grid is only registered. A once grid also adds a statement at this point of the
        // current block, so it needs an open block; the evaluator takes the grid's global from the
        // local which that statement sets.
        if (!grid.once) return;
        Block* block = CurrentBlock();
        if (block == nullptr) return;
        Statement statement;
        statement.kind = Statement::Kind::kGridLocal;
        statement.local = left;
        statement.grid = grid.global;
        statement.source = cells.size() > 2 ? cells[2] : "";
        statement.fileLine = m_line;
        block->statements.push_back(std::move(statement));
        return;
    }
    if (name == "@local") {
        Block* block = CurrentBlock();
        if (block == nullptr) return;
        if (m_locals.contains(left) || m_program.grids.contains(left)) return Fail("a second local " + left);
        Statement statement;
        statement.kind = Statement::Kind::kLocal;
        statement.local = left;
        // The value is read before the name is entered in m_locals, so a local cannot refer to
        // itself.
        if (!ParseExpression(right, statement.value)) return;
        statement.source = cells.size() > 2 ? cells[2] : "";
        statement.fileLine = m_line;
        block->statements.push_back(std::move(statement));
        m_locals.insert(left);
        return;
    }
    if (name == "@events" || name == "@calls") {
        if (left.find_first_of(" \t") != std::string::npos || right.find_first_of(" \t") != std::string::npos)
            return Fail(name + " reads: Frame = " + (name == "@events" ? "Event_n" : "Function"));
        if (name == "@events") {
            m_program.eventTables.push_back(EventTable{left, right, "", {}, {}, {}});
        } else {
            // The filled block name is what makes this a call table: EventRowLine expects an
            // object column only when it is empty.
            EventTable table{left, "", right, {}, {}, {}};
            size_t open = right.find('(');
            if (open != std::string::npos) {
                if (right.back() != ')') return Fail("@calls reads: Frame = Function(parameter, ...)");
                table.block = right.substr(0, open);
                for (const std::string& parameter :
                     SplitTopLevel(right.substr(open + 1, right.size() - open - 2))) {
                    // Function() comes back from SplitTopLevel as one empty part, which must not
                    // become a parameter.
                    if (!parameter.empty()) table.parameters.push_back(parameter);
                }
            }
            m_program.eventTables.push_back(std::move(table));
        }
        // From here on Line sends what it reads to EventRowLine, until an @end.
        m_inEvents = true;
        m_eventHeader = false;
        return;
    }
    if (name == "@macro") {
        size_t open = left.find('(');
        if (open == std::string::npos || left.back() != ')') return Fail("@macro reads: Name(a, b) = body");
        Macro macro;
        for (const std::string& parameter : SplitTopLevel(left.substr(open + 1, left.size() - open - 2))) {
            if (!parameter.empty()) macro.parameters.push_back(parameter);
        }
        macro.body = right;
        // A second macro of the same name replaces the first for the lines below; the lines above
        // were expanded when they were read.
        m_macros[left.substr(0, open)] = macro;
        return;
    }
    Fail("unknown directive " + name);
}

void Parser::CaseRow(const std::vector<std::string>& cells) {
    if (!m_caseHeader) {
        // The case table's header: the subject, the targets, then "source".
        if (cells.size() < 3 || cells.back() != "source" || cells[0] != m_caseSubject->name)
            return Fail("a case table's header: the subject, the targets, source");
        m_caseColumns.assign(cells.begin() + 1, cells.end() - 1);
        m_caseHeader = true;
        return;
    }
    // The two extra cells are the guard in front and the source at the end.
    if (cells.size() != m_caseColumns.size() + 2)
        return Fail("a case row has one cell per column of its header");
    Tokens guard(cells[0]);
    double value = 0;
    // The guard may be negative or have a fraction, but nothing may follow it: 2a is refused.
    if (!guard.Number(value) || !guard.AtEnd())
        return Fail("a case row starts with the number it is chosen by");
    if (cells.back().empty()) return Fail("a case row names its source");
    // Each filled cell is stored like a plain statement, with the row's number as guard. Under the
    // header state, name, hint, source, the row 2, "a", -, s gives one statement: name receives
    // "a" if state is 2. A column may also be a run, whose cell then holds a list or a row range.
    for (size_t c = 0; c < m_caseColumns.size(); ++c) {
        if (IsSkip(cells[c + 1])) continue;
        Store(m_caseColumns[c], cells[c + 1], cells.back(), m_caseSubject, value);
    }
    ++m_caseRows;
}

void Parser::EventRowLine(const std::vector<std::string>& cells) {
    // Rows go into the table that the latest @events or @calls added.
    EventTable& table = m_program.eventTables.back();
    // A call table's rows have no object column.
    size_t first = table.block.empty() ? 1 : 0;
    if (!m_eventHeader) {
        // The event table's header: "object", the frame's arguments, then "source".
        if (cells.size() < 1 + first || (first == 1 && cells.front() != "object") || cells.back() != "source")
            return Fail("an event table's header: object, the arguments, source");
        // Keeps only the argument names, without object and source; the length of each later row
        // is measured against them.
        table.columns.assign(cells.begin() + static_cast<std::ptrdiff_t>(first), cells.end() - 1);
        m_eventHeader = true;
        return;
    }
    if (cells.size() != table.columns.size() + first + 1)
        return Fail("an event row has one cell per column of its header");
    EventRow row;
    Tokens object(cells[0]);
    if (first == 1 && (!object.Identifier(row.object) || !object.AtEnd()))
        return Fail("an event row starts with its object's name");
    if (cells.back().empty()) return Fail("an event row names its source");
    row.source = cells.back();
    row.fileLine = m_line;
    for (size_t c = first; c + 1 < cells.size(); ++c) {
        Tokens cell(cells[c]);
        std::string name;
        // A bare name is taken as a variable here, before ParseExpression sees it, since that
        // would demand a local declared with @local. The variable itself is not checked.
        if (cell.Identifier(name) && cell.AtEnd() && name != "true" && name != "false") {
            Term term;
            term.kind = Term::Kind::kCopy;
            term.ref.name = name;
            row.cells.push_back(std::move(term));
            continue;
        }
        Expression value;
        if (!ParseExpression(cells[c], value)) return;
        // A sum gets kLookup, one of the kinds the next check refuses, so that check covers sums
        // and unfit single terms alike.
        Term::Kind kind = value.terms.size() == 1 ? value.terms[0].kind : Term::Kind::kLookup;
        if (kind != Term::Kind::kText && kind != Term::Kind::kNumber && kind != Term::Kind::kBool)
            return Fail("an event row's cell is a number, a text, true, false or a variable: " + cells[c]);
        row.cells.push_back(std::move(value.terms[0]));
    }
    // Reached only when every cell was read, so a row with a bad cell is left out whole.
    table.rows.push_back(std::move(row));
}

void Parser::StatementLine(const std::vector<std::string>& cells) {
    if (cells.size() != 3) return Fail("a statement has three cells: target, value, source");
    if (cells[2].empty()) return Fail("a statement names its source");
    // A lone - or an empty value is an error in a plain statement: only case cells and the items
    // of a list can be skipped.
    Store(cells[0], cells[1], cells[2]);
}

void Parser::Line(int number, const std::string& raw) {
    m_line = number;
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Comes before all other checks, so blank lines and comments may stand above the header and
    // inside tables. The # must be the line's first character.
    if (Trim(line).empty() || line[0] == '#') return;
    std::vector<std::string> cells = SplitTabs(line);
    if (!m_header) {
        if (cells.size() != 3 || cells[0] != "target" || cells[1] != "value" || cells[2] != "source")
            return Fail("the first line is the header: target, value, source");
        m_header = true;
        return;
    }
    // Open tables are asked before directives. Inside one, only @end is special, and a line such
    // as @block is read as a row and refused; a forgotten @end therefore shows up on the lines
    // after it.
    if (m_inEvents) {
        if (cells[0] == "@end") {
            m_inEvents = false;
            return;
        }
        return EventRowLine(cells);
    }
    if (m_caseSubject) {
        if (cells[0] == "@end") {
            m_caseSubject.reset();
            m_caseHeader = false;
            return;
        }
        return CaseRow(cells);
    }
    if (cells[0] == "@cases") {
        Ref subject;
        int first = 0, last = 0;
        // The subject is a plain variable or a global one. An index is refused, and so is a run,
        // because ParseTarget stores an index for it as well.
        if (cells.size() < 2 || !ParseTarget(cells[1], subject, first, last) || !subject.indices.empty())
            return Fail("@cases names the variable its rows are chosen by");
        m_caseSubject = subject;
        return;
    }
    if (!cells[0].empty() && cells[0][0] == '@') return Directive(cells);
    StatementLine(cells);
}

// Finds what shows only when the text is over, so it must run after the last Line. Messages about
// an open table carry the number of the last line read.
void Parser::Finish() {
    if (!m_header) {
        m_line = 1;
        Fail("the first line is the header: target, value, source");
    }
    if (m_caseSubject) Fail("a case table without its @end");
    if (m_inEvents) Fail("an event table without its @end");
    // Event tables alone are enough for a valid file, since they do not need a block.
    if (m_program.blocks.empty() && m_program.eventTables.empty()) Fail("no @block");
}

}  // namespace

// Starts `program` afresh but adds to `problems`, which gets one line of text per problem. On
// false the program holds only what could be read and must not be used.
bool ParseProgram(const std::string& file, const std::string& text, Program& program, std::string& problems) {
    program = Program();
    program.file = file;
    Parser parser(file, program, problems);
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) parser.Line(++number, line);
    parser.Finish();
    return !parser.Failed();
}

}  // namespace texttables
