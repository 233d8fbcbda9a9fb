// The matrix charts: square heat maps, their colours and the key beneath each, two to a page.
#pragma once

#include <string>
#include <vector>

#include "chart/AxisSteps.h"
#include "chart/ChartCanvas.h"

// Light yellow to dark red, 't' from 0 to 1 (clamped).
std::string HeatColour(double t);

// The page of two square heat maps side by side: a white background and 'title' on top.
// Each map's side in pixels, the maps at top kHeatMapsTop, 'margin' left of and between them.
const double kHeatMapsTop = 60;
double HeatMapsPage(ChartCanvas& canvas, int width, int height, double margin, const std::string& title);

// The key's axis for figures up to 'highest' across 'side' pixels.
LinearAxis HeatKey(double highest, double side);

// The colours' key: the run from 0 to 'high' (the top of HeatKey's axis) in steps across
// 'side' pixels, its first step's id "<id>-scale", its ticks labelled and 'unit' beneath.
void HeatScale(ChartCanvas& canvas, const std::string& id, double left, double top, double side, double high,
               const std::string& unit);

// One square heat map of figures (row = from, column = to) under its title, with the row's
// and the column's labels and its key beneath, from 0 to a round top at or above the highest
// figure. A figure of 0 or less, or one not 'shown', is painted grey; every figure above 0 is
// written into its square where the square has room, in a font of 'fontShare' of the square
// (12 at most). The squares' ids are "<id>-<row>-<column>".
struct HeatMapFigures
{
    std::vector<std::string> labels;             // one a row and column
    std::vector<std::vector<double>> figures;    // labels.size() rows of labels.size()
    std::vector<std::vector<bool>> shown;        // empty: every figure above 0 is shown
};
void HeatMap(ChartCanvas& canvas, const std::string& id, const std::string& title, const std::string& unit,
             const HeatMapFigures& map, double left, double top, double side, double fontShare);

// A page of two heat maps side by side under 'title', 'caption' beneath them. Without 'maps'
// (nothing was measured) the page holds only its title and caption.
struct HeatMapPanel
{
    std::string id;     // the squares' and the key's ids start with it
    std::string title;  // above the map
    std::string unit;   // beneath its key
    HeatMapFigures figures;
    double fontShare;   // of a square, for its figure
};

struct HeatMapPair
{
    std::string title;
    std::string caption;
    double margin;      // left of and between the maps
    bool maps = true;
    HeatMapPanel left;
    HeatMapPanel right;
};

void DrawHeatMapPair(ChartCanvas& canvas, const HeatMapPair& pair, int width, int height);
