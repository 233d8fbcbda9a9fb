// Making report values.
#include "report/ReportValue.h"

#include <cmath>

// Builds report trees from the leaves up: a factory sets the kind and the fields that kind uses,
// leaving the rest at their defaults, and Add hangs finished children on an array or object. An
// array's children go to items and an object's to members. Add does not look at the kind, so the
// caller must pick the overload that suits the value.
ReportValue ReportValue::Bool(bool value)
{
    ReportValue v;
    v.kind = Kind::Bool;
    v.boolean = value;
    return v;
}

ReportValue ReportValue::Whole(int64_t value)
{
    ReportValue v;
    v.kind = Kind::Whole;
    v.whole = value;
    return v;
}

ReportValue ReportValue::Number(double value, int decimals)
{
    ReportValue v;
    v.kind = Kind::Number;
    v.number = value;
    v.decimals = decimals;
    return v;
}

ReportValue ReportValue::Text(const std::string& utf8)
{
    ReportValue v;
    v.kind = Kind::Text;
    v.text = utf8;
    return v;
}

ReportValue ReportValue::Array(Layout layout)
{
    ReportValue v;
    v.kind = Kind::Array;
    v.layout = layout;
    return v;
}

ReportValue ReportValue::Object(Layout layout)
{
    ReportValue v;
    v.kind = Kind::Object;
    v.layout = layout;
    return v;
}

ReportValue ReportValue::Numbers(const std::vector<double>& values, int decimals)
{
    ReportValue array = Array();
    for (double value : values)
        array.Add(Number(value, decimals));
    return array;
}

ReportValue ReportValue::NumberLists(const std::vector<std::vector<double>>& lists, int decimals)
{
    ReportValue array = Array();
    for (const std::vector<double>& list : lists)
        array.Add(Numbers(list, decimals));
    return array;
}

ReportValue ReportValue::Texts(const std::vector<std::string>& texts)
{
    ReportValue array = Array();
    for (const std::string& text : texts)
        array.Add(Text(text));
    return array;
}

ReportValue& ReportValue::Add(ReportValue item)
{
    items.push_back(std::move(item));
    return *this;
}

ReportValue& ReportValue::Add(const std::string& key, ReportValue value)
{
    // Keys are not checked for duplicates: a second "a" is stored after the first, and Find goes
    // on returning the first.
    members.emplace_back(key, std::move(value));
    return *this;
}

ReportValue& ReportValue::AddOnNewLine(const std::string& key, ReportValue value)
{
    // The value was passed by value, so the flag does not touch the caller's own.
    value.newLine = true;
    return Add(key, std::move(value));
}

bool ReportValue::IsMissing() const
{
    return kind == Kind::Null || (kind == Kind::Number && !std::isfinite(number));
}

const ReportValue* ReportValue::Find(const std::string& key) const
{
    if (kind != Kind::Object)
        return nullptr;
    // A linear search in insertion order. The pointer leads into members, so a later Add to this
    // object can leave it dangling.
    for (const auto& member : members)
        if (member.first == key)
            return &member.second;
    return nullptr;
}
