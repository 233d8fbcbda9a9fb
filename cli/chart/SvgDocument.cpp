// Writing the SVG elements and escaping their texts.
#include "cli/chart/SvgDocument.h"

#include "chart/AxisNumber.h"
#include "cli/text/Utf8.h"

namespace {

// Collects shapes and texts as finished element strings and joins them into one SVG document. Each
// drawing method appends one element to m_elements, and since SVG paints in document order, a
// later call covers an earlier one. What the drawing methods are given passes through XmlText,
// directly or by way of Attribute, so that no text can break the markup. Render only reads the
// collected elements and can be called again after more drawing.
const char* const kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// XML 1.0 takes tab, the line breaks and U+0020 up, but for U+FFFE and U+FFFF (surrogates
// cannot be in well-formed UTF-8). The sequence at text[i] is well-formed, 'length' long.
bool XmlAllows(const std::string& text, size_t i, size_t length)
{
    const uint32_t c = Utf8CodePoint(text, i, length);
    return c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : c == '\t' || c == '\n' || c == '\r';
}

std::string Attribute(const char* name, const std::string& value)
{
    // Only the value is escaped; 'name' is written as it stands and must be a valid attribute
    // name.
    return std::string(" ") + name + "=\"" + XmlText(value) + "\"";
}

std::string NumberAttribute(const char* name, double value)
{
    return Attribute(name, SvgNumber(value));
}

std::string PaintAttributes(const SvgPaint& paint)
{
    // The fill is written even when it is "none", because SVG fills a shape with black if the
    // attribute is missing.
    std::string out = Attribute("fill", paint.fill) + Attribute("stroke", paint.stroke);
    if (paint.stroke != "none")
        out += NumberAttribute("stroke-width", paint.strokeWidth);
    if (!paint.dash.empty())
        out += Attribute("stroke-dasharray", paint.dash);
    return out;
}

std::string IdAttribute(const std::string& id)
{
    // XML allows no empty id, so an element without one gets no attribute at all.
    return id.empty() ? std::string() : Attribute("id", id);
}

}  // namespace

std::string XmlText(const std::string& utf8)
{
    // Mended before the loop, so that every sequence length is taken from well-formed text and 'i'
    // moves by whole characters.
    const std::string valid = ValidUtf8(utf8);
    std::string out;
    out.reserve(valid.size());
    for (size_t i = 0; i < valid.size();) {
        const size_t length = Utf8SequenceLength(valid, i);
        // The first byte is enough to find the five markup characters: in UTF-8 every byte of a
        // longer sequence is 0x80 or above.
        const unsigned char c = static_cast<unsigned char>(valid[i]);
        switch (c) {
        case '&':  out += "&amp;"; break;
        case '<':  out += "&lt;"; break;
        case '>':  out += "&gt;"; break;
        case '"':  out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            // A character that is not allowed is replaced as a whole: the three bytes of U+FFFE
            // give one U+FFFD, not three.
            if (XmlAllows(valid, i, length))
                out.append(valid, i, length);
            else
                out += kReplacement;
        }
        i += length;
    }
    return out;
}

std::string SvgNumber(double value)
{
    return AxisNumberText(value);
}

// The size is used only by Render; shapes are not checked against it.
SvgDocument::SvgDocument(int width, int height) : m_width(width), m_height(height) {}

void SvgDocument::Rect(double x, double y, double width, double height, const SvgPaint& paint,
                       const std::string& id)
{
    m_elements.push_back("<rect" + IdAttribute(id) + NumberAttribute("x", x) +
                         NumberAttribute("y", y) + NumberAttribute("width", width) +
                         NumberAttribute("height", height) + PaintAttributes(paint) + "/>");
}

void SvgDocument::Line(SvgPoint from, SvgPoint to, const SvgPaint& paint, const std::string& id)
{
    m_elements.push_back("<line" + IdAttribute(id) + NumberAttribute("x1", from.x) +
                         NumberAttribute("y1", from.y) + NumberAttribute("x2", to.x) +
                         NumberAttribute("y2", to.y) + PaintAttributes(paint) + "/>");
}

void SvgDocument::Polyline(const std::vector<SvgPoint>& points, const SvgPaint& paint,
                           const std::string& id)
{
    std::string list;
    // The list is empty only before the first point, so the space falls between points: (0, 0) and
    // (10, 5) give "0,0 10,5".
    for (const SvgPoint& p : points)
        list += (list.empty() ? "" : " ") + SvgNumber(p.x) + "," + SvgNumber(p.y);
    m_elements.push_back("<polyline" + IdAttribute(id) + Attribute("points", list) +
                         PaintAttributes(paint) + "/>");
}

void SvgDocument::Circle(SvgPoint centre, double radius, const SvgPaint& paint)
{
    m_elements.push_back("<circle" + NumberAttribute("cx", centre.x) +
                         NumberAttribute("cy", centre.y) + NumberAttribute("r", radius) +
                         PaintAttributes(paint) + "/>");
}

void SvgDocument::Text(SvgPoint at, const std::string& utf8, double size, Anchor anchor,
                       const std::string& colour, bool rotated)
{
    const char* anchorName = anchor == Anchor::Start ? "start" : anchor == Anchor::Middle ? "middle" : "end";
    std::string element = "<text" + NumberAttribute("x", at.x) + NumberAttribute("y", at.y) +
                          NumberAttribute("font-size", size) + Attribute("text-anchor", anchorName) +
                          Attribute("fill", colour);
    // The rotation names the text's own position as its centre; without it the text would swing
    // around the document's origin. In SVG -90 degrees turns the text to read upwards.
    if (rotated)
        element += Attribute("transform", "rotate(-90 " + SvgNumber(at.x) + " " + SvgNumber(at.y) + ")");
    m_elements.push_back(element + ">" + XmlText(utf8) + "</text>");
}

std::string SvgDocument::Render() const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The viewBox repeats the size, so one unit is one pixel, and a viewer that scales the picture
    // scales the coordinates with it.
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(m_width) +
           "\" height=\"" + std::to_string(m_height) + "\" viewBox=\"0 0 " +
           std::to_string(m_width) + " " + std::to_string(m_height) +
           "\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\">\n";
    for (const std::string& element : m_elements)
        out += "  " + element + "\n";
    out += "</svg>\n";
    return out;
}
