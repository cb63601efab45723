// Keeps the GL driver's libraries loaded to the end of the test process. Mesa keeps a few allocations
// for the life of the process (LLVM's and the driver's own); once SDL unloads the driver those show up
// under LeakSanitizer as leaks from an unknown module, which no suppression can name. Pinned, they keep
// their library names and tests/support/mesa.lsan.supp matches them.
#pragma once

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace fw::testing {

inline void PinGlDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* path = info->dlpi_name;
            if (!path || !*path) return 0;
            for (const char* driver :
                 {"/dri/", "libLLVM", "libgallium", "libEGL_mesa", "libglapi", "libepoxy"})
                if (std::strstr(path, driver)) dlopen(path, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace fw::testing
