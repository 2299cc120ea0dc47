// A command's usage line read as the grammar of its arguments, so the help text and the parser
// are one and the same line. In "run SCENARIO.jsonl [--seed N]" a word without dashes is a
// required positional argument, "--name WORD" an option with a value, a bare "[--name]" a flag,
// and brackets make what they enclose optional.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tenfold::cli {

// What a command was given, checked against its usage line.
struct Arguments {
    std::map<std::string, std::string> values;
    std::vector<std::string> flags;
    std::vector<std::string> positional;
    bool has(const std::string& flag) const;
};

class Usage {
public:
    explicit Usage(std::string_view line);

    // The words after the command; an unknown option, a missing or repeated one and a word too
    // many or too few are errors.
    std::optional<Arguments> read(const std::vector<std::string>& words, std::string& error) const;

private:
    struct Option {
        std::string name;
        std::string placeholder;  // empty: a flag
        bool required = false;
    };
    const Option* find(const std::string& name) const;

    std::vector<Option> options_;
    std::vector<std::string> positional_;
};

}  // namespace tenfold::cli
