// SPDX-License-Identifier: MIT
#include "app/App.h"

namespace tarnwick {

App::App(Platform& platform, const QString& home) : SharedState(platform, home)
{
    reloadClocks = [this] { clockSet.restartClocks(); };
    hideClocks = [this] { clockSet.closeClocks(); };
}

App::~App()
{
    // Workers first, so that none of them touches a clock window as it goes;
    // the clock windows then wait for their own workers.
    stopWorkersAndWait();
}

}  // namespace tarnwick
