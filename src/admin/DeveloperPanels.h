// Whether this build carries the developer panels (the admin panel, the cloud save diagnostics).
// They are built in only with the CMake option TENFOLD_DEVELOPER_PANELS=ON; the presets, and so
// the play command, leave it off, and then no layout can name them.
#pragma once

namespace tenfold {

constexpr bool developerPanelsBuilt() {
#ifdef TENFOLD_DEVELOPER_PANELS
    return true;
#else
    return false;
#endif
}

}  // namespace tenfold
