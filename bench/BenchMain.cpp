// The benchmark program of the text files and the CSV field codec.
//
//   tarvix_bench [FILE] [ROWS]
//
// Measures reading, splitting and writing of FILE, which is first made as the
// reference file of ROWS rows (1,000,000 unless given) when it does not exist;
// without FILE the reference file goes to the temporary folder. Prints one
// "name value unit" line per figure; throughputs count the bytes of the file
// (MB = 1,000,000 bytes), each the best of three passes. Then the seconds to
// open and to save FILE and a file of a tenth of its rows in the editor's
// grid, and the peak memory of each, then the same of a file of 100,000
// columns and of one of 6,000,000 rows (CSVOpenSaveBench.h), and the
// clipboard figures (ClipboardBench.h).
#include "BenchClock.h"
#include "BenchPaint.h"
#include "ClipboardBench.h"
#include "CSVOpenSaveBench.h"
#include "GridFindBench.h"
#include "GridRowsBench.h"
#include "PrintBench.h"
#include "ReferenceFile.h"

#include "app/CSVFieldCodec.h"
#include "app/CSVRecordReader.h"
#include "app/TextFile.h"
#include "framework/Exceptions.h"

#include <stdio.h>
#include <wchar.h>
#include <wctype.h>

#include <vector>

namespace
{
const int kPasses = 3;
const size_t kBatchLines = 20000;

void Print(const char* pszName, double value, const char* pszUnit)
{
    printf("%s %.1f %s\n", pszName, value, pszUnit);
    fflush(stdout);
}

void PrintCount(const char* pszName, long n, const char* pszUnit)
{
    printf("%s %ld %s\n", pszName, n, pszUnit);
    fflush(stdout);
}

bool IsNumber(const wchar_t* psz)
{
    if (*psz == 0)
        return false;
    for (; *psz; ++psz)
    {
        if (!iswdigit(*psz))
            return false;
    }
    return true;
}

double FileBytes(LPCWSTR pszPath)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(pszPath, GetFileExInfoStandard, &data))
        return 0;
    return static_cast<double>(data.nFileSizeHigh) * 4294967296.0 + data.nFileSizeLow;
}

// Seconds to hand out every line; nLines receives their count.
double TimeReadLines(LPCWSTR pszPath, long& nLines)
{
    const BenchClock clock;
    CTextFileRead file(pszPath);
    CString line;
    nLines = 0;
    while (file.ReadLine(line))
        ++nLines;
    return clock.Seconds();
}

// Seconds to hand out every record, lines inside quotes joined.
double TimeReadRecords(LPCWSTR pszPath)
{
    const BenchClock clock;
    CTextFileRead file(pszPath);
    CCSVRecordReader reader(file, L',');
    CString record;
    while (reader.ReadRecord(record))
    {
    }
    return clock.Seconds();
}

// Runs work(batch) over the lines of the file, kBatchLines at a time, and
// returns the seconds spent in work alone.
template <class Work>
double TimeOverBatches(LPCWSTR pszPath, Work work)
{
    CTextFileRead file(pszPath);
    std::vector<CString> batch;
    batch.reserve(kBatchLines);
    double seconds = 0;
    bool bMore = true;
    while (bMore)
    {
        batch.clear();
        CString line;
        while (batch.size() < kBatchLines && (bMore = file.ReadLine(line) != FALSE))
            batch.push_back(line);
        const BenchClock clock;
        work(batch);
        seconds += clock.Seconds();
    }
    return seconds;
}

// Splits every line into its fields and unquotes each, one field at a time.
double TimeSplitUnquote(LPCWSTR pszPath, long& nFields)
{
    nFields = 0;
    CString field;
    long nChars = 0;
    const double seconds = TimeOverBatches(pszPath,
                                           [&](const std::vector<CString>& lines)
                                           {
                                               for (const CString& line : lines)
                                               {
                                                   if (line.IsEmpty())
                                                       continue;
                                                   for (int i = 0; i <= line.GetLength(); ++nFields)
                                                   {
                                                       GetNextCSVField(line, L',', i, field);
                                                       UnquoteCSVField(field);
                                                       nChars += field.GetLength();
                                                   }
                                               }
                                           });
    return nChars >= 0 ? seconds : 0;
}

// The same, every raw field kept in a string of its own until the line is
// done, the way loading keeps the rows: one heap block per field.
double TimeSplitUnquoteStored(LPCWSTR pszPath)
{
    std::vector<CString> fields;
    fields.reserve(64);
    return TimeOverBatches(pszPath,
                           [&](const std::vector<CString>& lines)
                           {
                               for (const CString& line : lines)
                               {
                                   if (line.IsEmpty())
                                       continue;
                                   fields.clear();
                                   for (int i = 0; i <= line.GetLength();)
                                       fields.push_back(GetNextCSVField(line, L',', i));
                                   for (CString& field : fields)
                                       UnquoteCSVField(field);
                               }
                           });
}

// Writes every line back in UTF-8 with CR LF.
double TimeWriteLines(LPCWSTR pszPath, LPCWSTR pszTarget)
{
    CTextFileWrite out(pszTarget, CTextFileBase::EncodingUtf8);
    double seconds = TimeOverBatches(pszPath,
                                     [&](const std::vector<CString>& lines)
                                     {
                                         for (const CString& line : lines)
                                         {
                                             out.Write(line);
                                             out.Write(L"\r\n");
                                         }
                                     });
    const BenchClock clock;
    out.Close();
    seconds += clock.Seconds();
    ::DeleteFileW(pszTarget);
    return seconds;
}

template <class F>
double Best(F f)
{
    double best = 1e30;
    for (int i = 0; i < kPasses; ++i)
    {
        const double s = f();
        if (s < best)
            best = s;
    }
    return best;
}

int Run(int argc, wchar_t** argv)
{
    int nRows = 1000000;
    CString strPath;
    // --only GROUP runs one group of figures (read, open_save, columns, largest,
    // paste, rows, sort (the sort figures of rows alone), find, paint, print,
    // virtual): a whole run takes minutes.
    CString strOnly;
    for (int i = 1; i < argc; ++i)
    {
        if (wcscmp(argv[i], L"--only") == 0 && i + 1 < argc)
            strOnly = argv[++i];
        else if (IsNumber(argv[i]))
            nRows = _wtoi(argv[i]);
        else if (argv[i][0] != L'-')
            strPath = argv[i];
        else
        {
            fwprintf(stderr, L"usage: tarvix_bench [--only GROUP] [FILE] [ROWS]\n");
            return 2;
        }
    }
    if (nRows <= 0)
    {
        fwprintf(stderr, L"tarvix_bench: ROWS must be a positive number\n");
        return 2;
    }
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    if (strPath.IsEmpty())
        strPath.Format(L"%starvix_bench_%d.csv", temp, nRows);
    CString strTarget;
    strTarget.Format(L"%starvix_bench_out_%lu.csv", temp, ::GetCurrentProcessId());

    if (::GetFileAttributesW(strPath) == INVALID_FILE_ATTRIBUTES)
    {
        const double seconds = WriteReferenceFile(strPath, nRows);
        if (seconds < 0)
        {
            fwprintf(stderr, L"tarvix_bench: cannot create %ls\n", strPath.GetString());
            return 1;
        }
        PrintCount("generate_rows", nRows, "rows");
        Print("generate", FileBytes(strPath) / 1e6 / seconds, "MB/s");
    }
    const double mb = FileBytes(strPath) / 1e6;
    if (mb <= 0)
    {
        fwprintf(stderr, L"tarvix_bench: cannot read %ls\n", strPath.GetString());
        return 1;
    }
    Print("file_size", mb, "MB");

    const auto wanted = [&](LPCWSTR pszGroup) { return strOnly.IsEmpty() || strOnly == pszGroup; };
    // First: its memory figure counts only what it takes itself.
    if (wanted(L"virtual"))
        RunVirtualGridBench();

    if (wanted(L"read"))
    {
        long nLines = 0;
        const double read = Best([&] { return TimeReadLines(strPath, nLines); });
        PrintCount("lines", nLines, "lines");
        Print("read_lines", mb / read, "MB/s");

        long nFields = 0;
        const double split = Best([&] { return TimeSplitUnquote(strPath, nFields); });
        PrintCount("fields", nFields, "fields");
        Print("split_unquote", mb / split, "MB/s");
        Print("split_unquote_vs_read", split / read, "ratio");
        Print("split_unquote_stored", mb / Best([&] { return TimeSplitUnquoteStored(strPath); }), "MB/s");

        Print("read_records", mb / Best([&] { return TimeReadRecords(strPath); }), "MB/s");
        Print("write_lines", mb / Best([&] { return TimeWriteLines(strPath, strTarget); }), "MB/s");
    }

    if (wanted(L"open_save"))
        RunCSVOpenSaveBench(strPath, nRows);
    if (wanted(L"columns"))
        RunManyColumnsBench();
    if (wanted(L"largest"))
        RunLargestFileBench();
    if (wanted(L"paste"))
    {
        RunPasteBench();
        RunPasteColumnsBench();
    }
    if (wanted(L"rows"))
        RunGridRowsBench(nRows);
    else if (wanted(L"sort"))
        RunGridSortBench(nRows);
    if (wanted(L"find"))
        RunGridFindBench(nRows);
    if (wanted(L"paint"))
        RunPaintBench(nRows);
    if (wanted(L"print"))
        RunPrintBench(nRows);
    // input: the mouse and keyboard figures of rows alone (a whole run has
    // them in rows).
    if (strOnly == L"input")
        RunGridInputBench(nRows);
    return 0;
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    try
    {
        if (argc == 4 && wcscmp(argv[1], CSV_OPEN_SAVE_SWITCH) == 0)
            return RunCSVOpenSaveChild(argv[2], argv[3]);
        if (argc == 4 && wcscmp(argv[1], PASTE_COLUMNS_SWITCH) == 0)
            return RunPasteColumnsChild(argv[2], argv[3]);
        return Run(argc, argv);
    }
    catch (CException* e)
    {
        fwprintf(stderr, L"tarvix_bench: %ls\n", e->GetErrorMessage().GetString());
        e->Delete();
        return 1;
    }
}
