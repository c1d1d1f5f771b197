// The grid's answers to the user: selecting a whole column, everything, a
// click, an arrow step and a drag step while a whole column is selected, a
// wheel notch, Ctrl+End, the hit test of a mouse move, an in-place edit of a
// cell and a mouse move of a live column resize, each with its repainting.
#pragma once

class CVDRGridCtrl;

struct GridInputFigures
{
    double selectColumn = 0; // seconds of each
    double selectAll = 0;
    double clickWithColumn = 0;
    double arrowWithColumn = 0;
    double dragStepWithColumn = 0;
    double wheelNotch = 0;
    double ctrlEnd = 0;
    double hitTest = 0;
    double editCell = 0;   // open the editor, type two characters, store
    double resizeStep = 0; // one mouse move of a live column resize, repainted
};

// Measures on a laid-out grid in a visible window; leaves it scrolled to the
// top with nothing selected.
GridInputFigures MeasureGridInput(CVDRGridCtrl& grid);
// Prints "name value unit" lines: the figures of the big grid, and the
// wheel, Ctrl+End, hit test, cell edit and resize step of the small one for
// comparison.
void PrintGridInputFigures(const GridInputFigures& big, const GridInputFigures& small);
