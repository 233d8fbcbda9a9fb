// The heat maps' colours and the key beneath a map, shared by every matrix chart.
#pragma once

#include <string>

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
