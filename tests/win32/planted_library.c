/* SPDX-License-Identifier: MIT */
/* A library that stands for one planted in the program's working folder:
   the library-search test copies it there under other names. */
__declspec(dllexport) int tarnwickPlanted(void)
{
    return 1;
}
