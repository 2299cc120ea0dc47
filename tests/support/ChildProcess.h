// Runs a program for a test and collects what it wrote: its exit code, stdout and stderr apart,
// optionally under a file-size limit (as a full disk looks to the program).
#pragma once

#include <string>
#include <vector>

namespace tenfold::testsupport {

struct ChildResult {
    int exitCode = -1;  // -1 when it did not end by itself
    int signal = 0;
    std::string out, err;
};

struct ChildOptions {
    long fileSizeLimit = 0;  // bytes; 0 = none
    double timeoutSeconds = 120;
};

ChildResult runChild(const std::vector<std::string>& argv, const ChildOptions& options = {});

// The driver, tenfold-cli, with these words.
ChildResult runCli(const std::vector<std::string>& words, const ChildOptions& options = {});

// The driver with the words of `line` (split at blanks, no quoting) and what it wrote as one text:
// `out` holds its standard output followed by its standard error, as a user reads a command that
// writes to only one of them.
ChildResult runCliLine(const std::string& line);

// A fresh folder under the temporary folder, removed with the object.
struct ScratchFolder {
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string path;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace tenfold::testsupport
