// The test printer: a description file in the printer driver folder, the
// driver and the printer added through the spooler.
#include "support/TestPrinter.h"

#include <winspool.h>

#include <cstdio>

namespace
{
// CTestPrinterDC opens the printer by kPrinter as well, so these names must match the printer that
// InstallTestPrinter adds.
const wchar_t kPrinter[] = L"Tarvix Test Printer";
const wchar_t kDriver[] = L"Tarvix Test PostScript";
const wchar_t kDescriptionFile[] = L"TARVIXTEST.PPD";

// The text written to the driver folder; its PCFileName line names the same file as
// kDescriptionFile.
const char kDescription[] = "*PPD-Adobe: \"4.3\"\n"
                            "*FormatVersion: \"4.3\"\n"
                            "*FileVersion: \"1.0\"\n"
                            "*LanguageVersion: English\n"
                            "*LanguageEncoding: ISOLatin1\n"
                            "*PCFileName: \"TARVIXTEST.PPD\"\n"
                            "*Manufacturer: \"Tarvix\"\n"
                            "*Product: \"(Tarvix Test Printer)\"\n"
                            "*PSVersion: \"(3010.000) 0\"\n"
                            "*ModelName: \"Tarvix Test Printer\"\n"
                            "*ShortNickName: \"Tarvix Test Printer\"\n"
                            "*NickName: \"Tarvix Test Printer\"\n"
                            "*ColorDevice: True\n"
                            "*DefaultColorSpace: RGB\n"
                            "*LanguageLevel: \"3\"\n"
                            "*TTRasterizer: Type42\n"
                            "*DefaultResolution: 600dpi\n"
                            "*OpenUI *PageSize/Page Size: PickOne\n"
                            "*OrderDependency: 10 AnySetup *PageSize\n"
                            "*DefaultPageSize: A4\n"
                            "*PageSize A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
                            "*CloseUI: *PageSize\n"
                            "*OpenUI *PageRegion: PickOne\n"
                            "*OrderDependency: 10 AnySetup *PageRegion\n"
                            "*DefaultPageRegion: A4\n"
                            "*PageRegion A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
                            "*CloseUI: *PageRegion\n"
                            "*DefaultImageableArea: A4\n"
                            "*ImageableArea A4/A4: \"0 0 595 842\"\n"
                            "*DefaultPaperDimension: A4\n"
                            "*PaperDimension A4/A4: \"595 842\"\n";

// Writes the description into the spooler's printer driver folder, where AddPrinterDriverW looks
// for the data file given by its bare name.
void WriteDescription()
{
    wchar_t folder[MAX_PATH] = {};
    DWORD cb = 0;
    ::GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof(folder), &cb);
    ::CreateDirectoryW(folder, nullptr);
    const std::wstring path = std::wstring(folder) + L"\\" + kDescriptionFile;
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (f == nullptr)
        return;
    // sizeof - 1 leaves out the terminating NUL of the string literal.
    fwrite(kDescription, 1, sizeof(kDescription) - 1, f);
    fclose(f);
}
} // namespace

const wchar_t* InstallTestPrinter(const std::wstring& output)
{
    HANDLE hPrinter = nullptr;
    // A printer already added by an earlier run is reused; the description, the driver and the
    // printer are added only when it cannot be opened.
    if (!::OpenPrinterW(const_cast<LPWSTR>(kPrinter), &hPrinter, nullptr))
    {
        WriteDescription();
        DRIVER_INFO_3W driver = {};
        // Version 3 driver information: the driver and configuration files are Wine's PostScript
        // driver, and the data file is the description written above.
        driver.cVersion = 3;
        driver.pName = const_cast<LPWSTR>(kDriver);
        driver.pDriverPath = const_cast<LPWSTR>(L"wineps.drv");
        driver.pConfigFile = const_cast<LPWSTR>(L"wineps.drv");
        driver.pDataFile = const_cast<LPWSTR>(kDescriptionFile);
        ::AddPrinterDriverW(nullptr, 3, reinterpret_cast<BYTE*>(&driver));

        PRINTER_INFO_2W printer = {};
        printer.pPrinterName = const_cast<LPWSTR>(kPrinter);
        // The port is the output path, so the spooler writes each job to that file.
        printer.pPortName = const_cast<LPWSTR>(output.c_str());
        printer.pDriverName = const_cast<LPWSTR>(kDriver);
        printer.pPrintProcessor = const_cast<LPWSTR>(L"WinPrint");
        printer.pDatatype = const_cast<LPWSTR>(L"RAW");
        printer.Attributes = PRINTER_ATTRIBUTE_LOCAL;
        // On success AddPrinterW returns an open handle, which the block below uses; on failure it
        // is null and that block is skipped.
        hPrinter = ::AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    }
    if (hPrinter != nullptr)
    {
        // The port is where this test wants the job.
        DWORD cb = 0;
        ::GetPrinterW(hPrinter, 2, nullptr, 0, &cb);
        std::vector<BYTE> buffer(cb);
        // cb > 0 skips the rest when even the size query failed.
        if (cb > 0 && ::GetPrinterW(hPrinter, 2, buffer.data(), cb, &cb))
        {
            auto* pInfo = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
            // The port is rewritten only when it differs, e.g. when a later test passes another
            // output file to a printer added earlier.
            if (output != pInfo->pPortName)
            {
                // Only this pointer leaves the buffer; the other string fields still point into
                // it. SetPrinterW's last argument 0 sets the information rather than sending a
                // command.
                pInfo->pPortName = const_cast<LPWSTR>(output.c_str());
                ::SetPrinterW(hPrinter, 2, buffer.data(), 0);
            }
        }
        ::ClosePrinter(hPrinter);
    }
    ::SetDefaultPrinterW(kPrinter);
    // The name lives in static storage, so the pointer stays valid for the whole program.
    return kPrinter;
}

// The handle is null when the printer cannot be opened; Handle() then returns null and the
// destructor skips DeleteDC.
CTestPrinterDC::CTestPrinterDC() : m_hdc(::CreateDCW(L"WINSPOOL", kPrinter, nullptr, nullptr)) {}

CTestPrinterDC::~CTestPrinterDC()
{
    if (m_hdc != nullptr)
        ::DeleteDC(m_hdc);
}

std::vector<std::wstring> CMetafileContent::Texts() const
{
    std::vector<std::wstring> all;
    for (const CMetafileText& text : texts)
        all.push_back(text.text);
    return all;
}

// The pointer is into texts and stays valid only until that vector changes.
const CMetafileText* CMetafileContent::Find(const std::wstring& str) const
{
    for (const CMetafileText& text : texts)
    {
        if (text.text == str)
            return &text;
    }
    return nullptr;
}

namespace
{
// State shared across callbacks: the content gathered so far and the current pen position that
// line records need.
struct CCollector
{
    CMetafileContent content;
    // Starts at (0,0), so a LineTo before any MoveToEx is taken as drawn from the origin.
    POINT ptCurrent = {};
};

// Always returns 1 so that the enumeration goes on through every record.
int CALLBACK CollectRecord(HDC, HANDLETABLE*, const ENHMETARECORD* pRecord, int, LPARAM lParam)
{
    auto* pCollector = reinterpret_cast<CCollector*>(lParam);
    CMetafileContent* pContent = &pCollector->content;
    POINT& ptCurrent = pCollector->ptCurrent;
    switch (pRecord->iType)
    {
    case EMR_EXTTEXTOUTW:
    {
        const auto* pText = reinterpret_cast<const EMREXTTEXTOUTW*>(pRecord);
        // offString is a byte offset from the start of the record.
        const auto* pChars =
            reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(pRecord) + pText->emrtext.offString);
        // The characters in the record are not NUL-terminated, so nChars sets the length of the
        // string.
        CMetafileText text{std::wstring(pChars, pText->emrtext.nChars),
                           {pText->emrtext.ptlReference.x, pText->emrtext.ptlReference.y},
                           {}};
        // Unless ETO_CLIPPED is set, clip stays all zero, an empty rectangle.
        if (pText->emrtext.fOptions & ETO_CLIPPED)
            text.clip = {pText->emrtext.rcl.left, pText->emrtext.rcl.top, pText->emrtext.rcl.right,
                         pText->emrtext.rcl.bottom};
        pContent->texts.push_back(text);
        break;
    }
    case EMR_MOVETOEX:
    {
        const auto* pMove = reinterpret_cast<const EMRMOVETOEX*>(pRecord);
        // A move only changes the pen position and records no line.
        ptCurrent = {pMove->ptl.x, pMove->ptl.y};
        break;
    }
    case EMR_LINETO:
    {
        const auto* pLine = reinterpret_cast<const EMRLINETO*>(pRecord);
        const POINT ptTo = {pLine->ptl.x, pLine->ptl.y};
        // Each LineTo gives a segment from the pen and moves the pen along; e.g. MoveTo(10,10),
        // LineTo(50,10), LineTo(50,40) give (10,10)-(50,10) and (50,10)-(50,40).
        pContent->lines.push_back({ptCurrent, ptTo});
        ptCurrent = ptTo;
        break;
    }
    default:
        break;
    }
    return 1;
}
} // namespace

CMetafileContent ReadMetafile(HENHMETAFILE hemf)
{
    CCollector collector;
    ::EnumEnhMetaFile(nullptr, hemf, CollectRecord, &collector, nullptr);
    return collector.content;
}
