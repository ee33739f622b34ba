#include "runner/render/shifted_rows_form.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

// Each window pixel row's span: a pixel outside the columns its row's quad fills, or outside the
// rows, is left as it was; one inside takes the texture coordinates that quad gives it.
const char* const SVR_RowCoordinate = R"(uniform vec4 u_vSpans[512];
uniform vec4 u_vRows;
vec2 ShiftedRowsCoordinate() {
    float at = floor(gl_FragCoord.y) - u_vRows.x;
    if (at < 0.0 || at >= u_vRows.y) discard;
    vec4 span = u_vSpans[int(at)];
    float column = floor(gl_FragCoord.x);
    if (column < span.x || column >= span.y) discard;
    return vec2(u_vRows.z + (gl_FragCoord.x - span.z) * u_vRows.w, span.w);
}
)";

namespace {

// A token of a shader text: an identifier, a number or one character of punctuation, with where
// it stands in the text.
struct Token {
    std::string_view text;
    size_t at = 0;
    bool Is(std::string_view what) const { return text == what; }
    bool Name() const {
        return !text.empty() && (std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_');
    }
};

bool NameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The text's tokens, comments left out; false for a text that defines or undefines a macro (its
// names could stand for others), continues a directive over a line, or is cut by a comment.
bool Tokens(std::string_view text, std::vector<Token>& tokens) {
    size_t i = 0;
    bool lineStart = true;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos) return false;
            i = end + 2;
            continue;
        }
        if (c == '#' && lineStart) {
            size_t end = text.find('\n', i);
            std::string_view line = text.substr(i, end == std::string_view::npos ? text.size() - i : end - i);
            if (line.find('\\') != std::string_view::npos) return false;
            size_t word = line.find_first_not_of(" \t", 1);
            std::string_view directive = word == std::string_view::npos ? "" : line.substr(word);
            if (directive.starts_with("define") || directive.starts_with("undef")) return false;
            i = end == std::string_view::npos ? text.size() : end;
            continue;
        }
        lineStart = false;
        size_t start = i;
        auto digit = [&](size_t at) {
            return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
        };
        if (digit(i) || (c == '.' && digit(i + 1))) {
            // A number with its fraction, exponent and suffix.
            ++i;
            while (i < text.size()) {
                char d = text[i];
                bool sign = (d == '+' || d == '-') && (text[i - 1] == 'e' || text[i - 1] == 'E');
                if (!NameCharacter(d) && d != '.' && !sign) break;
                ++i;
            }
        } else if (NameCharacter(c)) {
            while (i < text.size() && NameCharacter(text[i])) ++i;
        } else {
            ++i;
        }
        tokens.push_back({text.substr(start, i - start), start});
    }
    return true;
}

bool Precision(const Token& token) {
    return token.Is("lowp") || token.Is("mediump") || token.Is("highp");
}

// Tokens from `at` on match `words` ("" matches any name).
bool Match(const std::vector<Token>& tokens, size_t at, std::initializer_list<std::string_view> words) {
    if (at + words.size() > tokens.size()) return false;
    for (std::string_view word : words) {
        if (word.empty() ? !tokens[at].Name() : !tokens[at].Is(word)) return false;
        ++at;
    }
    return true;
}

bool One(const Token& token) {
    if (token.text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(token.text[0])) || token.text[0] == '.'))
        return false;
    std::string number(token.text);
    if (!number.empty() && (number.back() == 'f' || number.back() == 'F')) number.pop_back();
    char* end = nullptr;
    double value = std::strtod(number.c_str(), &end);
    return end != nullptr && *end == 0 && value == 1.0;
}

// The single `void main ( [void] ) {`: the index of `main` and of the `{`; false when there is
// not exactly one such definition, or the name stands anywhere else.
bool FindMain(const std::vector<Token>& tokens, size_t& main, size_t& open) {
    size_t found = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].Is("main")) continue;
        if (++found > 1 || i == 0 || !tokens[i - 1].Is("void")) return false;
        main = i;
    }
    if (found != 1) return false;
    size_t at = main + 1;
    if (Match(tokens, at, {"(", "void", ")"})) {
        at += 3;
    } else if (Match(tokens, at, {"(", ")"})) {
        at += 2;
    } else {
        return false;
    }
    if (!Match(tokens, at, {"{"})) return false;
    open = at;
    return true;
}

// `vec4 ( in_Position , 1 )` or `vec4 ( in_Position . x , in_Position . y , in_Position . z , 1 )`
// from `at`: the tokens it takes, or 0.
size_t PositionWithOne(const std::vector<Token>& tokens, size_t at) {
    if (Match(tokens, at, {"vec4", "(", "in_Position", ","}) && at + 5 < tokens.size() &&
        One(tokens[at + 4]) && tokens[at + 5].Is(")"))
        return 6;
    if (Match(tokens, at,
              {"vec4", "(", "in_Position", ".", "x", ",", "in_Position", ".", "y", ",", "in_Position", ".",
               "z", ","}) &&
        at + 15 < tokens.size() && One(tokens[at + 14]) && tokens[at + 15].Is(")"))
        return 16;
    return 0;
}

// The vertex text's main: each statement one of
//   vec4 P = <the position with 1>;   gl_Position = kf_Matrices[4] * <P or the position with 1>;
//   v_vColour = in_Colour;            v_vTexcoord = in_TextureCoord;      gl_PointSize = <number>;
// with exactly one of the position, colour and coordinate statements; kf_Matrices declared once as
// an array of at least five matrices.
bool PassesThrough(const std::vector<Token>& tokens) {
    size_t main = 0, open = 0;
    if (!FindMain(tokens, main, open)) return false;
    int32_t matrices = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].Is("kf_Matrices") || i == 0 || !tokens[i - 1].Is("mat4")) continue;
        ++matrices;
        if (i < 2 || !tokens[i - 2].Is("uniform") || !Match(tokens, i + 1, {"["}) || i + 4 >= tokens.size() ||
            !tokens[i + 3].Is("]") || !tokens[i + 4].Is(";") ||
            std::atoi(std::string(tokens[i + 2].text).c_str()) < 5)
            return false;
    }
    if (matrices != 1) return false;
    std::string_view position;  // the name the position with 1 was given
    int32_t placed = 0, coloured = 0, textured = 0;
    size_t at = open + 1;
    while (at < tokens.size() && !tokens[at].Is("}")) {
        size_t taken = 0;
        if (Match(tokens, at, {"vec4", "", "="}) && position.empty() && !tokens[at + 1].Is("gl_Position") &&
            (taken = PositionWithOne(tokens, at + 3)) != 0) {
            position = tokens[at + 1].text;
            at += 3 + taken;
        } else if (Match(tokens, at, {"gl_Position", "=", "kf_Matrices", "[", "4", "]", "*"})) {
            at += 7;
            if (!position.empty() && at < tokens.size() && tokens[at].Is(position)) {
                at += 1;
            } else if ((taken = PositionWithOne(tokens, at)) != 0) {
                at += taken;
            } else {
                return false;
            }
            ++placed;
        } else if (Match(tokens, at, {"v_vColour", "=", "in_Colour"})) {
            at += 3;
            ++coloured;
        } else if (Match(tokens, at, {"v_vTexcoord", "=", "in_TextureCoord"})) {
            at += 3;
            ++textured;
        } else if (Match(tokens, at, {"gl_PointSize", "="}) && at + 2 < tokens.size() &&
                   std::isdigit(static_cast<unsigned char>(tokens[at + 2].text[0]))) {
            at += 3;
        } else {
            return false;
        }
        if (at >= tokens.size() || !tokens[at].Is(";")) return false;
        ++at;
    }
    return at < tokens.size() && placed == 1 && coloured == 1 && textured == 1;
}

constexpr std::string_view kFormMain = "shifted_rows_main";

}  // namespace

std::string ShiftedRowsFragment(const char* vertexText, const char* fragmentText) {
    if (vertexText == nullptr || fragmentText == nullptr) return "";
    std::vector<Token> vertex, fragment;
    std::string_view text(fragmentText);
    if (!Tokens(vertexText, vertex) || !PassesThrough(vertex) || !Tokens(text, fragment)) return "";
    size_t main = 0, open = 0;
    if (!FindMain(fragment, main, open)) return "";
    size_t coordinate = 0;  // the varying declaration's `varying`
    int32_t coordinates = 0;
    for (size_t i = 0; i < fragment.size(); ++i) {
        const Token& token = fragment[i];
        if (token.Is("dFdx") || token.Is("dFdy") || token.Is("fwidth") || token.Is("u_vSpans") ||
            token.Is("u_vRows") || token.Is("ShiftedRowsCoordinate") || token.Is(kFormMain))
            return "";
        if (token.Is("varying")) {
            size_t type = i + 1 < fragment.size() && Precision(fragment[i + 1]) ? i + 2 : i + 1;
            if (Match(fragment, type, {"vec2", "v_vTexcoord", ";"})) {
                coordinate = i;
                ++coordinates;
            } else if (!Match(fragment, type, {"vec4", "v_vColour", ";"})) {
                return "";
            }
        }
        if (token.Is("v_vTexcoord")) {
            bool declared = i >= 2 && fragment[i - 1].Is("vec2") &&
                            (fragment[i - 2].Is("varying") ||
                             (Precision(fragment[i - 2]) && i >= 3 && fragment[i - 3].Is("varying")));
            bool sampled = i >= 4 && Match(fragment, i - 4, {"texture2D", "(", "kf_BaseTexture", ","}) &&
                           Match(fragment, i + 1, {")"});
            if (!declared && !sampled) return "";
        }
        // The base texture's name is the uniform's, not a parameter's; texture2D is the built-in.
        if (token.Is("kf_BaseTexture") && i >= 1 && fragment[i - 1].Is("sampler2D") &&
            (i < 2 || !fragment[i - 2].Is("uniform")))
            return "";
        if (token.Is("texture2D") && i >= 1 && fragment[i - 1].Name() && !fragment[i - 1].Is("return"))
            return "";
    }
    // The declaration comes before main's name (a function defined after main could read a
    // coordinate declared there; such a text has no form).
    if (coordinates != 1 || fragment[coordinate].at > fragment[main].at) return "";
    std::string form;
    form.reserve(text.size() + 1024);
    size_t varying = fragment[coordinate].at;
    form.append(text.substr(0, varying));
    form += SVR_RowCoordinate;
    size_t name = fragment[main].at;
    form.append(text.substr(varying + 7, name - (varying + 7)));  // from after `varying`
    form += kFormMain;
    form.append(text.substr(name + 4));
    form += "\nvoid main() {\n    v_vTexcoord = ShiftedRowsCoordinate();\n    ";
    form += kFormMain;
    form += "();\n}\n";
    return form;
}
