// Why the store on disk could not be opened or written, in the kinds the game tells apart when it
// tells the player: a full disk asks for room, a damaged file for a backup.
#pragma once

#include <string>

namespace tenfold {

enum class StoreProblem {
    None,
    Unopenable,  // the file or its folder cannot be opened (permissions, a folder in its place)
    ReadOnly,    // the file or its folder is write-protected
    Busy,        // another program holds the file
    DiskFull,    // no room left on the disk, or a file-size limit reached
    Damaged,     // SQLite's own check failed, the rows do not match their checksum, or not a database
    Foreign,     // an SQLite database of another program
    Newer,       // written by a newer version of the game
    Io,          // any other read or write error
    Missing,     // no store file, or an empty one, where backups show there was a game
};

struct StoreFault {
    StoreProblem problem = StoreProblem::None;
    std::string message;  // one line: the file and the reason

    bool ok() const { return problem == StoreProblem::None; }
};

// "disk full", "damaged", ...: the kind in the words of the state JSON and the logs.
const char* problemName(StoreProblem problem);

}  // namespace tenfold
