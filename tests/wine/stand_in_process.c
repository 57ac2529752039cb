// SPDX-License-Identifier: MIT
// A process that does nothing but run until told to end, built under the
// file name of a program whose mere presence the program under test reacts
// to (mstsc.exe, the remote-desktop client): what matters is the name in
// the process list, not what the process does.
//
//   stand_in_process.exe STOP_FILE
//
// It ends with 0 once the file STOP_FILE exists; 2 for bad arguments, 4 when
// the stop file cannot be watched.
#include "stop_file.h"

#include <stdio.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: stand_in_process STOP_FILE\n");
        return 2;
    }
    return waitForStopFile(argv[1]) == 2 ? 4 : 0;
}
