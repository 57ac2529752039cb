# SPDX-License-Identifier: MIT
# The Windows libraries the Win32 platform layer calls into, in one place for
# the program's build and the layer's own tests (tests/win32/), which are a
# project of their own and include this file too.
# oleaut32 for UI Automation's variants, gdi32 for measuring the taskbar's
# clock text.
set(TARNWICK_WIN32_LIBRARIES ole32 oleaut32 dwmapi ws2_32 shell32 user32 gdi32 advapi32)
