// SPDX-License-Identifier: MIT
#include "app/Startup.h"
#include "platform/Platform.h"

int main(int argc, char** argv)
{
    static std::unique_ptr<tarnwick::Platform> platform = tarnwick::makePlatform();
    tarnwick::runTarnwick(*platform, argc, argv);
}
