// A report's values as the page's tables and lists.
#include "cli/report/HtmlTables.h"

#include <cmath>
#include <cstdint>
#include <map>

#include "cli/chart/SvgDocument.h"
#include "engine/ShortestNumber.h"

namespace html {

namespace {

bool IsText(const ReportValue& value)
{
    return value.kind == ReportValue::Kind::Text;
}

// A cell holding HTML already made (a nested table or list): aligned left.
std::string HtmlCell(const std::string& content)
{
    return "<td class=\"t\">" + content + "</td>";
}

// A value's cell: scalars as text cells (numbers right), nested values as their HTML.
std::string ValueCell(const ReportValue& value)
{
    return IsScalar(value) ? Cell(ScalarText(value), IsText(value)) : HtmlCell(ValueHtml(value));
}

// "… and 744 more (in the JSON)" after the first kListShown items of a long list.
std::string MoreText(size_t count)
{
    return count > kListShown ? " … and " + std::to_string(count - kListShown) + " more (in the JSON)" : "";
}

std::string ScalarList(const ReportValue& list)
{
    std::string text;
    for (size_t i = 0; i < list.items.size() && i < kListShown; ++i)
        text += (i ? ", " : "") + ScalarText(list.items[i]);
    return XmlText(text + MoreText(list.items.size()));
}

// A list whose every item is 'what'; an empty list is one only where 'emptyToo'.
bool ListOf(const ReportValue& value, bool (*what)(const ReportValue&), bool emptyToo)
{
    if (value.kind != ReportValue::Kind::Array || (value.items.empty() && !emptyToo))
        return false;
    for (const ReportValue& item : value.items)
        if (!what(item))
            return false;
    return true;
}

bool IsObject(const ReportValue& value)
{
    return value.kind == ReportValue::Kind::Object;
}

bool IsListOfLists(const ReportValue& value)
{
    return ListOf(value, IsListOfScalars, false);
}

// Square: a matrix (a c2c run's, a numa run's). Other lists of lists are groups (the
// processors of each cache, each domain).
bool IsMatrix(const ReportValue& value)
{
    if (!IsListOfLists(value))
        return false;
    for (const ReportValue& row : value.items)
        if (row.items.size() != value.items.size())
            return false;
    return true;
}

// Groups on one line, each in braces: "{0, 1} {2, 3}".
std::string GroupsLine(const ReportValue& groups)
{
    std::string text;
    for (size_t g = 0; g < groups.items.size() && g < kListShown; ++g) {
        text += g ? " {" : "{";
        const ReportValue& group = groups.items[g];
        for (size_t i = 0; i < group.items.size() && i < kListShown; ++i)
            text += (i ? ", " : "") + ScalarText(group.items[i]);
        text += MoreText(group.items.size()) + "}";
    }
    return XmlText(text + MoreText(groups.items.size()));
}

std::string MatrixRows(const ReportValue& matrix, const std::vector<std::string>* labels)
{
    std::string out;
    for (size_t r = 0; r < matrix.items.size(); ++r) {
        out += "<tr>";
        if (labels)
            out += Cell((*labels)[r], true, "th");
        for (const ReportValue& cell : matrix.items[r].items)
            out += Cell(ScalarText(cell), IsText(cell));
        out += "</tr>\n";
    }
    return out;
}

// Lists that are neither of scalars nor of objects: each item on a numbered line.
std::string NumberedList(const ReportValue& list)
{
    std::string out = "<ol>\n";
    for (size_t i = 0; i < list.items.size() && i < kListShown; ++i)
        out += "<li>" + ValueHtml(list.items[i]) + "</li>\n";
    out += "</ol>\n";
    if (list.items.size() > kListShown)
        out += "<p>" + XmlText(MoreText(list.items.size())) + "</p>\n";
    return out;
}

// The same objects as one row per member: number, key, value.
std::string MembersTable(const ReportValue& list)
{
    std::string out = "<table>\n" + Row({"#", "key", "value"}, "th");
    for (size_t i = 0; i < list.items.size(); ++i)
        for (const auto& member : list.items[i].members)
            out += "<tr>" + Cell(std::to_string(i + 1), false) + Cell(member.first, true) +
                   ValueCell(member.second) + "</tr>\n";
    return out + "</table>\n";
}

}  // namespace

std::string Cell(const std::string& text, bool isText, const char* tag)
{
    return std::string("<") + tag + (isText ? " class=\"t\">" : ">") + XmlText(text) + "</" + tag + ">";
}

std::string Row(const std::vector<std::string>& cells, const char* tag)
{
    std::string row = "<tr>";
    for (const std::string& cell : cells)
        row += Cell(cell, true, tag);
    return row + "</tr>\n";
}

std::string ScrollBox(const std::string& html)
{
    return "<div class=\"wide\">\n" + html + "</div>\n";
}

std::string ScalarText(const ReportValue& value)
{
    switch (value.kind) {
    case ReportValue::Kind::Bool:   return value.boolean ? "yes" : "no";
    case ReportValue::Kind::Number: return std::isfinite(value.number) ? ShortestText(value.number) : "-";
    case ReportValue::Kind::Text: return value.text;
    default:                      return "-";
    }
}

bool IsScalar(const ReportValue& value)
{
    return value.kind != ReportValue::Kind::Array && value.kind != ReportValue::Kind::Object;
}

bool IsListOfScalars(const ReportValue& value)
{
    return ListOf(value, IsScalar, true);
}

bool IsListOfObjects(const ReportValue& value)
{
    return ListOf(value, IsObject, false);
}

std::string ValueHtml(const ReportValue& value)
{
    if (IsScalar(value))
        return XmlText(ScalarText(value));
    if (value.kind == ReportValue::Kind::Object)
        return value.members.empty() ? "-" : KeyValueTable(value);
    if (value.items.empty())
        return "none";
    if (IsListOfScalars(value))
        return ScalarList(value);
    if (IsListOfObjects(value))
        return ObjectsTable(value);
    if (IsMatrix(value) && value.items.size() <= kListShown)
        return "<table>\n" + MatrixRows(value, nullptr) + "</table>\n";
    if (IsListOfLists(value))
        return GroupsLine(value);
    return NumberedList(value);
}

std::string KeyValueTable(const ReportValue& object)
{
    std::string out = "<table>\n";
    for (const auto& member : object.members)
        out += "<tr>" + Cell(member.first, true, "th") + ValueCell(member.second) + "</tr>\n";
    return out + "</table>\n";
}

// The columns are found through a map and each row's cells filled from its own members, so a
// measurement of many keys costs n log n, not n squared.
std::string ObjectsTable(const ReportValue& list)
{
    std::vector<std::string> columns;
    std::map<std::string, size_t> columnOf;
    size_t members = 0;
    for (const ReportValue& item : list.items)
        for (const auto& member : item.members) {
            ++members;
            if (columnOf.emplace(member.first, columns.size()).second)
                columns.push_back(member.first);
        }
    if (static_cast<uint64_t>(columns.size()) * list.items.size() > 2 * static_cast<uint64_t>(members) + 64)
        return MembersTable(list);
    std::string out = "<table>\n" + Row(columns, "th");
    std::vector<const ReportValue*> cells;
    for (const ReportValue& item : list.items) {
        cells.assign(columns.size(), nullptr);
        for (const auto& member : item.members)
            cells[columnOf.find(member.first)->second] = &member.second;
        out += "<tr>";
        for (const ReportValue* value : cells)
            out += value ? ValueCell(*value) : Cell("", true);
        out += "</tr>\n";
    }
    return out + "</table>\n";
}

std::string MatrixTable(const ReportValue& matrix, const std::vector<std::string>& labels,
                        const std::string& corner)
{
    if (!IsListOfLists(matrix) || matrix.items.size() != labels.size())
        return "";
    for (const ReportValue& row : matrix.items)
        if (row.items.size() != labels.size())
            return "";
    std::vector<std::string> header = {corner};
    header.insert(header.end(), labels.begin(), labels.end());
    return "<table class=\"matrix\">\n" + Row(header, "th") + MatrixRows(matrix, &labels) + "</table>\n";
}

}  // namespace html
