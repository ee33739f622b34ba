/*
 * Compares the names and values that ScanSource finds across a set of files and collects a message
 * for each breach. The shared header is read first, because its literals are the first bindings
 * and decide which texts the other files may not name. Each file then has its literals, script
 * lines, escapes and constants checked in that order, while maps gather what was seen in earlier
 * files. The count of files per text comes last, since it is complete only after the whole set has
 * been read.
 */
#include "tools/vocabulary/vocabulary_check.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "tools/vocabulary/literal_names.h"
#include "tools/vocabulary/source_scan.h"

namespace vocabulary {

namespace {

std::string Place(const std::string& path, int line) {
    return path + ":" + std::to_string(line);
}

// A constant's name as a word: "kWhite", "kColourWhite", "WHITE", "c_white" -> "white"; "centre"
// and "grey" read as "center" and "gray".
std::string Word(std::string name) {
    // The 'k' goes only before a capital, so a name like "keep" stays whole.
    if (name.size() > 1 && name[0] == 'k' && std::isupper(static_cast<unsigned char>(name[1])) != 0)
        name.erase(0, 1);
    // Cuts up to and including the first underscore: "fa_center" becomes "center".
    if (name.rfind("c_", 0) == 0 || name.rfind("fa_", 0) == 0) name.erase(0, name.find('_') + 1);
    std::string word;
    for (char c : name)
        if (c != '_') word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "alignment" must be tried before "align", or "alignmentleft" would become "mentleft". Each
    // affix is cut from either end but not from the middle, and a word that is nothing but the
    // affix is kept, so the result does not become empty: "kAlignCentre" goes to "aligncentre",
    // "centre" and then "center".
    for (const char* affix : {"colour", "color", "alignment", "align"}) {
        std::string a = affix;
        if (word.size() > a.size() && word.rfind(a, 0) == 0) word.erase(0, a.size());
        if (word.size() > a.size() && word.compare(word.size() - a.size(), a.size(), a) == 0)
            word.erase(word.size() - a.size());
    }
    for (auto [from, to] : {std::pair{"centre", "center"}, std::pair{"grey", "gray"}}) {
        size_t at = word.find(from);
        if (at != std::string::npos) word.replace(at, std::string(from).size(), to);
    }
    return word;
}

// The lines of a script comment ("//> ...") that leave statements out: "..." outside its strings.
std::vector<int> ElidingScriptLines(const std::string& text) {
    std::vector<int> lines;
    int line = 0;
    size_t start = 0;
    // Line breaks are searched by hand to keep the count from 1; after a final newline one empty
    // row follows, which matches nothing.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        ++line;
        std::string_view row(text.data() + start, end - start);
        size_t mark = row.find_first_not_of(" \t");
        // The mark must be the first thing on its line after spaces and tabs; one that follows
        // code is not looked at.
        if (mark != std::string_view::npos && row.compare(mark, 3, "//>") == 0) {
            std::string outside;  // the script line with its strings left out
            // Starts afresh on each row, so a quote left open does not reach into the next line.
            char quote = 0;
            for (size_t i = mark + 3; i < row.size(); ++i) {
                char c = row[i];
                if (quote != 0) {
                    // Skips the escaped character as well, so \" inside a string does not end it.
                    if (c == '\\')
                        ++i;
                    else if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else {
                    outside += c;
                }
            }
            if (outside.find("...") != std::string::npos) lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::vector<std::string> CheckVocabulary(const std::vector<SourceFile>& files, const SourceFile& shared,
                                         const SourceFile& constants) {
    std::vector<std::string> problems;
    // Just the integer constants of this file are used; its literals are not checked.
    std::vector<IntegerConstant> named = ScanSource(constants.text).constants;

    struct Binding {
        std::string text;
        std::string place;
    };
    std::map<std::string, Binding> bindings;                 // a literal name's first text, and where
    std::map<std::string, std::string> sharedNames;          // text -> its shared literal
    std::map<std::string, std::vector<std::string>> namers;  // text -> the places of the files naming it
    // Checks one literal in two independent ways, so a single declaration can give two messages:
    // its name against the text first bound to it, and its name against what LiteralName makes of
    // the text.
    auto bind = [&](const std::string& path, const LiteralDeclaration& literal) {
        std::string place = Place(path, literal.line);
        // try_emplace leaves an existing entry alone, so later texts are compared with the first
        // one, and the message can point to its place.
        auto [first, fresh] = bindings.try_emplace(literal.name, Binding{literal.text, place});
        if (!fresh && first->second.text != literal.text)
            problems.push_back(place + ": " + literal.name + " names " + Quoted(literal.text) + ", but " +
                               first->second.place + " names " + Quoted(first->second.text) + " by it");
        std::string rule = LiteralName(literal.text);
        if (literal.name != rule)
            problems.push_back(place + ": the literal " + Quoted(literal.text) + " is named " + literal.name +
                               "; its name is " + rule);
    };
    // Has to come before the loop over the files, which asks sharedNames whether a text is taken.
    for (const LiteralDeclaration& literal : ScanSource(shared.text).literals) {
        bind(shared.path, literal);
        sharedNames[literal.text] = literal.name;
    }
    for (const SourceFile& file : files) {
        SourceNames names = ScanSource(file.text);
        // Keeps a file that names a text twice from counting as two files toward kSharedFiles; the
        // place kept is its first.
        std::vector<std::string> counted;  // the texts this file names, once each
        for (const LiteralDeclaration& literal : names.literals) {
            bind(file.path, literal);
            // A text already shared is reported here and kept out of namers, so it is not reported
            // again by the count at the end.
            if (sharedNames.contains(literal.text)) {
                problems.push_back(Place(file.path, literal.line) + ": " + Quoted(literal.text) +
                                   " is a shared literal of " + shared.path + ": name it from there");
            } else if (std::find(counted.begin(), counted.end(), literal.text) == counted.end()) {
                counted.push_back(literal.text);
                namers[literal.text].push_back(Place(file.path, literal.line));
            }
        }
        for (int line : ElidingScriptLines(file.text))
            problems.push_back(
                Place(file.path, line) +
                ": a script line leaves statements out (\"...\"): write them, or the statement "
                "once with the table or range it runs over");
        for (int line : names.escapedText)
            problems.push_back(
                Place(file.path, line) +
                ": text outside ASCII written as byte escapes: write it as UTF-8 (an invisible "
                "character as its \\u escape)");
        for (const IntegerConstant& constant : names.constants) {
            for (const IntegerConstant& engine : named) {
                // An equal name is refused whatever its value; a name that merely reads alike
                // needs the same value too. Against an interface constant kWhite = 16777215, a
                // file's kColourWhite = 16777215 is reported, since both read "white", but
                // kColourWhite = 5 passes.
                bool same = constant.name == engine.name ||
                            (Word(constant.name) == Word(engine.name) && constant.value == engine.value);
                if (same)
                    problems.push_back(Place(file.path, constant.line) + ": " + constant.name + " = " +
                                       std::to_string(constant.value) + " is the interface's " + engine.name +
                                       ": write " + engine.name);
            }
        }
    }
    // Runs over the texts in the map's sorted order, so these messages follow those of the files.
    // With kSharedFiles at 3, a text named by two files passes.
    for (const auto& [text, places] : namers) {
        if (places.size() < kSharedFiles) continue;
        std::string where;
        for (const std::string& place : places) where += (where.empty() ? "" : ", ") + place;
        // The message stands under the first file that names the text and lists the others, so one
        // text gives one message.
        problems.push_back(places.front() + ": " + std::to_string(places.size()) + " files name " +
                           Quoted(text) + " (" + where + "): it is a shared literal of " + shared.path);
    }
    return problems;
}

}  // namespace vocabulary
