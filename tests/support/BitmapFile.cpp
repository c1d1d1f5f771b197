// Writing 32-bit pictures as BMP files next to the test program.
#include "support/BitmapFile.h"

#include <vector>

// The path keeps the program's path up to and including its last backslash. With no backslash,
// ReverseFind gives -1, Left(0) is empty, and only the name remains.
CString PathNextToProgram(LPCWSTR lpszName)
{
    wchar_t szPath[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    CString strPath(szPath);
    return strPath.Left(strPath.ReverseFind(L'\\') + 1) + lpszName;
}

bool WriteBitmapFile(LPCWSTR lpszPath, const DWORD* pBits, int cx, int cy)
{
    if (pBits == nullptr || cx <= 0 || cy <= 0)
        return false;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = cx;
    // A negative height marks the rows as stored top-down, the order in which callers pass the
    // pixels.
    info.biHeight = -cy;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    // The size is four bytes per pixel with no row padding, because 32-bit rows are always a
    // multiple of four bytes. For example, 420 by 260 pixels gives 436800 bytes.
    const DWORD nBytes = static_cast<DWORD>(cx) * static_cast<DWORD>(cy) * 4;
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly, since a 32-bit BI_RGB picture has no colour
    // table.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + nBytes;
    // Opaque pixels: some viewers read the fourth byte as alpha.
    std::vector<DWORD> opaque(pBits, pBits + static_cast<size_t>(cx) * static_cast<size_t>(cy));
    for (DWORD& pixel : opaque)
        pixel |= 0xFF000000;
    HANDLE h = ::CreateFileW(lpszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD n = 0;
    // The writes short-circuit, so a failed header write skips the rest, and the handle is still
    // closed before the result is returned.
    const bool bOk = ::WriteFile(h, &file, sizeof(file), &n, nullptr) &&
                     ::WriteFile(h, &info, sizeof(info), &n, nullptr) &&
                     ::WriteFile(h, opaque.data(), nBytes, &n, nullptr);
    ::CloseHandle(h);
    return bOk;
}
