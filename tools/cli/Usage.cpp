/*
 * Turns a usage line into a list of options and positional names, then checks a command's words
 * against it. The constructor builds that grammar once, and read() only consults it, so one Usage
 * can read many word lists. Reading stops at the first error, which is worded for the user, and
 * returns nothing instead of partial arguments.
 */
#include "cli/Usage.h"
#include "platform/Quoted.h"

#include <algorithm>
#include <sstream>

namespace tenfold::cli {

bool Arguments::has(const std::string& flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

namespace {

// A lone "--" and words with a single dash, such as "-5", are not options; read() takes them as
// positional unless they follow an option that wants a value.
bool isOption(std::string_view word) {
    return word.size() > 2 && word.substr(0, 2) == "--";
}

}  // namespace

Usage::Usage(std::string_view line) {
    std::vector<std::string> tokens;
    std::istringstream in{std::string(line)};
    for (std::string t; in >> t;) tokens.push_back(t);
    // Stays set from an opening bracket to its closing one, across tokens. "[--seed N]" splits
    // into "[--seed" and "N]": the first gives the name "seed" and sets this, the second becomes
    // the placeholder "N" and its bracket clears it.
    bool optional = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::string t = tokens[i];
        if (t.front() == '[') {
            optional = true;
            t.erase(0, 1);
        }
        bool closes = !t.empty() && t.back() == ']';
        if (closes) t.pop_back();
        if (isOption(t)) {
            Option o{t.substr(2), "", !optional};
            // A plain word after an option is always its placeholder, so in a usage line a flag
            // cannot be directly followed by an unbracketed positional.
            if (!closes && i + 1 < tokens.size() && tokens[i + 1].front() != '[' &&
                !isOption(tokens[i + 1])) {
                o.placeholder = tokens[++i];
                closes = o.placeholder.back() == ']';
                if (closes) o.placeholder.pop_back();
            }
            options_.push_back(o);
        } else if (!t.empty()) {
            positional_.push_back(t);
        }
        if (closes) optional = false;
    }
}

const Usage::Option* Usage::find(const std::string& name) const {
    for (const Option& o : options_)
        if (o.name == name) return &o;
    return nullptr;
}

std::optional<Arguments> Usage::read(const std::vector<std::string>& words, std::string& error) const {
    Arguments a;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!isOption(word)) {
            a.positional.push_back(word);
            continue;
        }
        std::string name = word.substr(2);
        std::optional<std::string> attached;  // --name=value
        if (const auto eq = name.find('='); eq != std::string::npos) {
            attached = name.substr(eq + 1);
            name.erase(eq);
        }
        const Option* o = find(name);
        if (!o) {
            error = "unknown option " + quoteInput("--" + name);
            return std::nullopt;
        }
        // Flags and values are stored apart, so both are searched for a repeat.
        if (a.values.count(name) || a.has(name)) {
            error = "--" + name + " is given twice";
            return std::nullopt;
        }
        if (o->placeholder.empty()) {
            if (attached) {
                error = "--" + name + " takes no value";
                return std::nullopt;
            }
            a.flags.push_back(name);
        } else if (attached) {
            a.values[name] = *attached;
        } else if (i + 1 < words.size()) {
            // The next word is taken whatever it looks like, even if it starts with "--". The
            // increment keeps the loop from reading it again.
            a.values[name] = words[++i];
        } else {
            error = "--" + name + " needs a value (" + o->placeholder + ")";
            return std::nullopt;
        }
    }
    if (a.positional.size() > positional_.size()) {
        // With one positional declared and three given, index 1 names the first word too many.
        error = "unexpected " + quoteInput(a.positional[positional_.size()]);
        return std::nullopt;
    }
    if (a.positional.size() < positional_.size()) {
        error = "missing " + positional_[a.positional.size()];
        return std::nullopt;
    }
    for (const Option& o : options_)
        if (o.required && !a.values.count(o.name) && !a.has(o.name)) {
            error = "missing --" + o.name + (o.placeholder.empty() ? "" : " " + o.placeholder);
            return std::nullopt;
        }
    return a;
}

}  // namespace tenfold::cli
