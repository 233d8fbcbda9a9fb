// A small SVG writer, the charts' canvas on the console: shapes and texts in document order,
// written as one well-formed UTF-8 XML document. Knows nothing of what it draws.
#pragma once

#include <string>
#include <vector>

#include "chart/ChartCanvas.h"

using SvgPoint = ChartPoint;
using SvgPaint = ChartPaint;

class SvgDocument final : public ChartCanvas
{
public:
    SvgDocument(int width, int height);

    void Rect(double x, double y, double width, double height, const SvgPaint& paint,
              const std::string& id = "") override;
    void Line(SvgPoint from, SvgPoint to, const SvgPaint& paint, const std::string& id = "") override;
    void Polyline(const std::vector<SvgPoint>& points, const SvgPaint& paint,
                  const std::string& id = "") override;
    void Circle(SvgPoint centre, double radius, const SvgPaint& paint) override;
    void Text(SvgPoint at, const std::string& utf8, double size, Anchor anchor,
              const std::string& colour, bool rotated = false) override;

    // The whole document, from the XML declaration to </svg>, lines ending in '\n'.
    std::string Render() const;

private:
    int m_width;
    int m_height;
    std::vector<std::string> m_elements;
};

// Text for XML content or a double-quoted attribute, and so for HTML: & < > " ' escaped;
// characters XML 1.0 does not allow (control characters other than tab and line breaks,
// U+FFFE, U+FFFF) and bytes that are not well-formed UTF-8 each replaced with U+FFFD.
std::string XmlText(const std::string& utf8);

// A coordinate or length: at most two decimals, no trailing zeros ("12.5", "300", "-0.25").
std::string SvgNumber(double value);
