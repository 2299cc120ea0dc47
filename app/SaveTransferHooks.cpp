/*
 * Fills in the copy, paste and file choice callbacks of SaveTransfer with desktop versions. The
 * clipboard goes through SDL; the file choice starts zenity as a child process, reads its answer
 * from a pipe and waits for it to end, so the calling thread stands still while the dialog is
 * open. The callbacks are stored, and the one for files needs the runtime each time it is called.
 */
#include "SaveTransferHooks.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "comfort/SaveTransfer.h"
#include "platform/StoreShelf.h"

extern char** environ;

namespace tenfold::client {
namespace {

// Separates three outcomes: no dialog program, a dialog closed without a choice (ran, but no
// path), and a chosen path.
struct Picked {
    bool ran = false;  // the dialog program was there
    std::optional<std::string> path;
};

// zenity's file dialog, waited for; its answer is the path on its standard output.
Picked zenity(bool saving, const std::string& suggested) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child writes its standard output into the pipe and has no use for the reading end.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Named strings because argv holds plain pointers into them; they must live until the spawn
    // call returns.
    std::string program = "zenity", select = "--file-selection", save = "--save",
                overwrite = "--confirm-overwrite", file = "--filename=" + suggested;
    std::vector<char*> argv = {program.data(), select.data()};
    if (saving) {
        argv.push_back(save.data());
        argv.push_back(overwrite.data());
    }
    argv.push_back(file.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "zenity", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its writing end, or the read loop below would wait forever for the
    // end of the pipe.
    close(out[1]);
    if (failed != 0) {
        close(out[0]);
        return {};
    }
    std::string answer;
    char buffer[4096];
    // Reads until the child closes the pipe, and does so before waitpid, so a long answer cannot
    // block the child on a full pipe. A read interrupted by a signal is repeated.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return {};  // not found by the shell of a wrapper
    Picked p{true, std::nullopt};
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    // Cancelling gives another exit status, which leaves the path empty while ran stays true.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !answer.empty()) p.path = answer;
    return p;
}

}  // namespace

void installSaveTransfer(Runtime& rt) {
    auto& t = rt.statics<SaveTransfer>();
    t.copy = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
    t.paste = []() -> std::optional<std::string> {
        if (!SDL_HasClipboardText()) return std::nullopt;
        char* text = SDL_GetClipboardText();
        if (!text) return std::nullopt;
        std::string copy = text;
        SDL_free(text);
        return copy;
    };
    // The stored callback keeps this pointer, so the runtime must outlive it.
    Runtime* runtime = &rt;
    t.chooseFile = [runtime](bool saving) -> std::optional<std::string> {
        const auto& shelf = runtime->statics<StoreShelf>();
        const std::string folder =
            shelf.onDisk ? std::filesystem::path(shelf.storePath).parent_path().string() : std::string(".");
        const std::string suggested = folder + "/exported-save.txt";
        const Picked picked = zenity(saving, suggested);
        // Just the missing program falls back to the suggested path; a cancelled dialog returns no
        // path, so the caller can tell that nothing was chosen.
        if (!picked.ran) {
            runtime->log().write("save text: no file dialog (zenity); using " + suggested);
            return suggested;
        }
        return picked.path;
    };
}

}  // namespace tenfold::client
