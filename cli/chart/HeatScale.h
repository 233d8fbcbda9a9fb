// The heat maps' colours and the key beneath a map, shared by every matrix chart.
#pragma once

#include <string>
#include <vector>

#include "cli/chart/SvgDocument.h"

// Light yellow to dark red, 't' from 0 to 1 (clamped).
std::string HeatColour(double t);

// The page of two square heat maps side by side: a white background and 'title' on top.
// Each map's side in pixels, the maps at top kHeatMapsTop, 'margin' left of and between them.
const double kHeatMapsTop = 60;
double HeatMapsPage(SvgDocument& svg, int width, int height, double margin, const std::string& title);

// The colours' key: the run from 0 to 'high' in steps across 'side' pixels, its first step's
// id "<id>-scale", with its ends and middle labelled in 'unit'.
void HeatScale(SvgDocument& svg, const std::string& id, double left, double top, double side, double high,
               const std::string& unit);

// One square heat map of figures (row = from, column = to) under its title, with the row's
// and the column's labels and its key beneath, from 0 to the highest figure. A figure of 0 or
// less, or one not 'shown', is painted grey; every figure above 0 is written into its square
// where the square has room, in a font of 'fontShare' of the square (12 at most). The
// squares' ids are "<id>-<row>-<column>".
struct HeatMapFigures
{
    std::vector<std::string> labels;             // one a row and column
    std::vector<std::vector<double>> figures;    // labels.size() rows of labels.size()
    std::vector<std::vector<bool>> shown;        // empty: every figure above 0 is shown
};
void HeatMap(SvgDocument& svg, const std::string& id, const std::string& title, const std::string& unit,
             const HeatMapFigures& map, double left, double top, double side, double fontShare);
