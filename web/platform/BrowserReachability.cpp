// The browser's probe of the network: its own word (navigator.onLine), in place of the desktop's
// look at the interfaces; SystemReachability asks it no more than once a second on both.
#include <emscripten.h>

#include "platform/SystemReachability.h"

namespace tenfold {

bool SystemReachability::hasRoutableInterface() {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

}  // namespace tenfold
