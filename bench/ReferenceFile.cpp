// The benchmark's reference CSV file, made once from a fixed seed.
#include "ReferenceFile.h"

#include "BenchClock.h"

#include "app/CSVFieldCodec.h"
#include "app/TextFile.h"

#include <stdint.h>

namespace
{
// xorshift32: the same numbers on every platform and library.
class Random
{
public:
    // Under xorshift a zero state would stay zero for ever; the seed given in WriteReferenceFile
    // is not zero.
    explicit Random(uint32_t seed) : m_state(seed) {}
    uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // n must be positive: Below(16) gives 0 to 15.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint32_t m_state;
};

// Sixteen words, matching Below(16) in Word.
const wchar_t* const kWords[] = {L"alpha", L"delta", L"kilo",  L"north",  L"river", L"stone", L"maple",  L"cedar",
                                 L"amber", L"orbit", L"pixel", L"quartz", L"tango", L"vivid", L"zephyr", L"lumen"};
// Ten texts outside ASCII, matching Below(10) in column 4.
const wchar_t* const kAccented[] = {L"caf\u00E9",          L"M\u00FCller",  L"Stra\u00DFe", L"se\u00F1or",
                                    L"\u00C5se",           L"na\u00EFve",   L"\u20AC 12",   L"\u6771\u4EAC",
                                    L"\u041C\u0438\u0440", L"\u00E9t\u00E9"};

CString Word(Random& rnd)
{
    return kWords[rnd.Below(16)];
}

// One cell: the column decides the kind, the random numbers the text.
CString Cell(Random& rnd, int nRow, int nColumn)
{
    CString s;
    // Every case draws its own fixed count of numbers, so changing one kind shifts the texts of
    // all later cells.
    switch (nColumn)
    {
    case 0:
        s.Format(L"%d", nRow + 1);
        break;
    case 1:
        s = Word(rnd);
        break;
    case 2:
        // A price-like text: Below values 7 and 5 give "7.05", because %02d keeps two digits after
        // the point.
        s.Format(L"%d.%02d", rnd.Below(1000), rnd.Below(100));
        break;
    case 3:
        // A time of day from 00:00 to 23:59, for example "09:05".
        s.Format(L"%02d:%02d", rnd.Below(24), rnd.Below(60));
        break;
    case 4:
        s = kAccented[rnd.Below(10)];
        break;
    case 5:
        // A text with a comma, quoted on writing.
        s = Word(rnd) + L", " + Word(rnd);
        break;
    case 6:
        // Now and then a text with a double quote.
        s = rnd.Below(4) == 0 ? Word(rnd) + L" \"x\"" : Word(rnd);
        break;
    case 7:
        // When Below(3) gives 0, one time in three, the cell stays empty.
        if (rnd.Below(3) != 0)
            s.Format(L"%c%c", L'A' + rnd.Below(26), L'A' + rnd.Below(26));
        break;
    case 8:
        // Two capitals, a dash and three digits, for example "QX-042".
        s.Format(L"%c%c-%03d", L'A' + rnd.Below(26), L'A' + rnd.Below(26), rnd.Below(1000));
        break;
    default:
        s = rnd.Below(2) == 0 ? Word(rnd) : CString(L"yes");
        break;
    }
    return s;
}
} // namespace

double WriteReferenceFile(LPCWSTR pszPath, int nRows, int nColumns)
{
    // A fixed seed makes every run write the same bytes.
    Random rnd(0x7A5C1D3Bu);
    // The clock starts before the file is opened, so the figure includes creating the file.
    const BenchClock clock;
    CTextFileWrite file(pszPath, CTextFileBase::EncodingUtf8);
    // -1 reports that the file could not be opened; any measured time is zero or more.
    if (!file.IsOpen())
        return -1;
    CString record;
    for (int r = 0; r < nRows; ++r)
    {
        record.Empty();
        for (int c = 0; c < nColumns; ++c)
        {
            // Beyond ten columns the kinds repeat: column 12 gets kind 2, while the row number
            // stays r.
            CString cell = Cell(rnd, r, c % ReferenceColumns);
            // The cell is quoted in place before it joins the record.
            QuoteCSVField(cell);
            if (c > 0)
                record += L',';
            record += cell;
        }
        record += L"\r\n";
        file.Write(record);
    }
    file.Close();
    // Close falls inside the timed span, so the last writes count too.
    return clock.Seconds();
}
