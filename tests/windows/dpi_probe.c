/* Reads a program's DPI awareness the way Windows itself does before it starts it: from the
 * manifest resource, through an activation context, and prints "dpiAwareness=...".
 *   dpi_probe PROGRAM.exe */
#include <stdio.h>
#include <windows.h>

static void query(HANDLE context, const wchar_t* ns, const wchar_t* name) {
    wchar_t value[128] = L"";
    SIZE_T written = 0;
    if (QueryActCtxSettingsW(0, context, ns, name, value, 128, &written)) {
        wprintf(L"%ls=%ls\n", name, value);
    } else {
        wprintf(L"%ls=(none)\n", name);
    }
}

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        fwprintf(stderr, L"usage: dpi_probe PROGRAM.exe\n");
        return 2;
    }
    ACTCTXW actctx;
    ZeroMemory(&actctx, sizeof actctx);
    actctx.cbSize = sizeof actctx;
    actctx.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    actctx.lpSource = argv[1];
    actctx.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE context = CreateActCtxW(&actctx);
    if (context == INVALID_HANDLE_VALUE) {
        fwprintf(stderr, L"dpi_probe: no manifest in %ls (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    query(context, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness");
    query(context, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware");
    ReleaseActCtx(context);
    return 0;
}
