// The folders under src/ form a graph without a cycle (the USES of src/CMakeLists.txt, which the
// build writes out as folder-graph.txt), and no file includes a header of a folder its own folder
// does not use, directly or through the folders it uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tenfold::testing {
namespace {

// Reads the folder graph from text, looks for a cycle in it, and compares the includes of every
// source file with the folders its own folder can reach. parseGraph feeds both findCycle and
// strayIncludes, and strayIncludes asks reachable which folders are allowed. The checks work on
// plain strings and give back an empty string when all is well, so the first test can try them on
// small made-up graphs before the second runs them on the real tree.
struct Folder {
    std::string dir;
    std::vector<std::string> uses;
};
using FolderGraph = std::map<std::string, Folder>;

// "name<TAB>dir<TAB>use use ..." a line.
FolderGraph parseGraph(const std::string& text) {
    FolderGraph graph;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        // For "fight<TAB>/f<TAB>core" a is 5 and b is 8, so the dir is the 2 characters from 6,
        // "/f", and the uses start at 9.
        const auto a = line.find('\t'), b = line.find('\t', a + 1);
        Folder f;
        f.dir = line.substr(a + 1, b - a - 1);
        // Without a second tab b is npos and b + 1 wraps to 0, which would read the whole line as
        // uses; hence the check.
        std::istringstream uses(b == std::string::npos ? "" : line.substr(b + 1));
        for (std::string u; uses >> u;) f.uses.push_back(u);
        graph[line.substr(0, a)] = f;
    }
    return graph;
}

// The first cycle found, as "a -> b -> a"; empty when there is none.
std::string findCycle(const FolderGraph& graph) {
    // A name not met yet reads as 0, the value operator[] creates.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::string cycle;
    // A std::function, because the lambda has to call itself by name.
    std::function<bool(const std::string&)> visit = [&](const std::string& name) {
        if (state[name] == 2) return false;
        if (state[name] == 1) {
            // The path may lead into the cycle from outside. Starting at the repeated name drops
            // that part: a, b, c and then b again gives "b -> c -> b".
            auto from = std::find(path.begin(), path.end(), name);
            for (auto it = from; it != path.end(); ++it) cycle += *it + " -> ";
            cycle += name;
            return true;
        }
        state[name] = 1;
        path.push_back(name);
        // A used name with no line of its own counts as a folder that uses nothing.
        if (auto it = graph.find(name); it != graph.end())
            for (const std::string& u : it->second.uses)
                if (visit(u)) return true;
        path.pop_back();
        // Marked done only after everything beneath it is clear, so a folder shared by many is
        // walked once and is not mistaken for a cycle.
        state[name] = 2;
        return false;
    };
    // Starts from every folder, since no single one need reach all the others.
    for (const auto& [name, folder] : graph)
        if (visit(name)) return cycle;
    return {};
}

// The start is in the result, which is what lets a folder include its own headers. A name is
// queued only when first seen, so the walk ends even on a graph with a cycle.
std::set<std::string> reachable(const FolderGraph& graph, const std::string& from) {
    std::set<std::string> seen{from};
    std::vector<std::string> open{from};
    while (!open.empty()) {
        const std::string name = open.back();
        open.pop_back();
        if (auto it = graph.find(name); it != graph.end())
            for (const std::string& u : it->second.uses)
                if (seen.insert(u).second) open.push_back(u);
    }
    return seen;
}

// Every include of a folder's header from a file of a folder that does not reach it, one a line:
// "combat/Damage.cpp includes heroes/Hero.h, a folder combat does not use".
std::string strayIncludes(const FolderGraph& graph, const std::string& folder, const std::string& file,
                          const std::string& text) {
    // Matches quoted includes with a folder part; the first part is the folder and the rest,
    // slashes included, the header. The pattern itself contains a parenthesis followed by a quote,
    // so the raw string needs its re delimiter. Static, so it is built once for all files.
    static const std::regex include(R"re(^\s*#\s*include\s*"([A-Za-z0-9_]+)/([^"]+)")re");
    const std::set<std::string> allowed = reachable(graph, folder);
    std::string out;
    std::istringstream lines(text);
    std::string line;
    std::smatch m;
    // A first part that is no folder of the graph is passed over as a library's.
    while (std::getline(lines, line))
        if (std::regex_search(line, m, include) && graph.count(m[1]) && !allowed.count(m[1]))
            out += file + " includes " + m[1].str() + "/" + m[2].str() + ", a folder " + folder +
                   " does not use\n";
    return out;
}

TEST(FolderLayers, TheChecksFindACycleAndAStrayInclude) {
    // A chain: heroes uses fight, which uses core. Heroes may therefore include core through
    // fight, while core may include neither.
    const FolderGraph graph = parseGraph("core\t/c\t\nfight\t/f\tcore\nheroes\t/h\tfight\n");
    EXPECT_EQ(findCycle(graph), "");
    EXPECT_EQ(findCycle(parseGraph("core\t/c\theroes\nfight\t/f\tcore\nheroes\t/h\tfight\n")),
              "core -> heroes -> fight -> core");
    EXPECT_EQ(findCycle(parseGraph("core\t/c\tcore\n")), "core -> core");

    struct Case {
        const char* what;
        const char* folder;
        const char* text;
        bool stray;
    };
    const Case cases[] = {
        {"its own header", "fight", "#include \"fight/Attack.h\"", false},
        {"a folder it uses", "fight", "#include \"core/Money.h\"", false},
        {"a folder beneath the one it uses", "heroes", "  #  include \"core/Money.h\"", false},
        {"a library", "core", "#include <vector>\n#include \"imgui.h\"", false},
        {"a folder above it", "core", "#include \"heroes/Hero.h\"", true},
        {"a folder above it, after others", "fight", "#include <map>\n#include \"heroes/Hero.h\"", true},
    };
    // Only whether something was reported is compared here; the exact wording is checked once
    // below.
    for (const Case& c : cases)
        EXPECT_EQ(!strayIncludes(graph, c.folder, "x.h", c.text).empty(), c.stray) << c.what;
    EXPECT_EQ(strayIncludes(graph, "core", "core/Money.h", "#include \"heroes/Hero.h\""),
              "core/Money.h includes heroes/Hero.h, a folder core does not use\n");
}

TEST(FolderLayers, TheFoldersFormNoCycleAndIncludeOnlyWhatTheyUse) {
    std::ifstream in(TENFOLD_BINARY_DIR "/folder-graph.txt");
    ASSERT_TRUE(in) << "the build writes folder-graph.txt";
    const FolderGraph graph = parseGraph(std::string(std::istreambuf_iterator<char>(in), {}));
    // An empty or cut-off graph file would leave nothing to check and pass, so a minimum size is
    // required first.
    ASSERT_GT(graph.size(), 10u);
    EXPECT_EQ(findCycle(graph), "");
    std::string stray;
    std::size_t files = 0;
    // The iterator throws when a listed directory does not exist, which fails the test too.
    for (const auto& [name, folder] : graph)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.dir)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream file(entry.path());
            const std::string text(std::istreambuf_iterator<char>(file), {});
            // Built from the graph's name for the folder, so messages read the same wherever the
            // sources lie.
            const auto relative = name + "/" + entry.path().lexically_relative(folder.dir).string();
            stray += strayIncludes(graph, name, relative, text);
            ++files;
        }
    // Guards against a scan that finds hardly any sources and so reports no strays.
    EXPECT_GT(files, 100u);
    EXPECT_EQ(stray, "");
}

}  // namespace
}  // namespace tenfold::testing
