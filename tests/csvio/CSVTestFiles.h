// Scratch files and grid contents for the CSV load and save tests.
#pragma once

#include "framework/Strings.h"
#include "support/FileBytes.h"
#include "support/ScratchFolder.h"

#include <windows.h>

#include <string>
#include <vector>

class CVDRGridCtrl;

// The text of every cell, rows in display order, cells by column index.
using GridTexts = std::vector<std::vector<CString>>;
GridTexts GetGridTexts(CVDRGridCtrl& grid);
// The names of the grid's columns by column index.
std::vector<CString> GetColumnNames(CVDRGridCtrl& grid);
