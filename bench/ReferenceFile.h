// The reference CSV file of the benchmark: rows of ten columns of mixed short
// texts (numbers, times, words with and without accents, texts that need
// quotes, empty cells), made from a fixed seed so that every run measures the
// same bytes. One million rows are about 70 MB of UTF-8 with a mark.
#pragma once

#include "framework/Strings.h"

enum
{
    ReferenceColumns = 10
};

// Writes the file through CTextFileWrite in UTF-8, every record ended by CR
// LF. Returns the seconds that took. A wider file repeats the ten kinds of
// column.
double WriteReferenceFile(LPCWSTR pszPath, int nRows, int nColumns = ReferenceColumns);
