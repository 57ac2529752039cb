// SPDX-License-Identifier: MIT
#include "app/Startup.h"
#include "platform/Platform.h"

int main(int argc, char** argv)
{
    static std::unique_ptr<tarnwick::Platform> platform = tarnwick::makePlatform();
    // Before anything loads a library by name.
    platform->restrictLibrarySearch();
    tarnwick::runTarnwick(*platform, argc, argv);
}
