// Reading the parts of a result record's detail that the page's charts use: members by key,
// numbers whole or not, texts, lists of small whole numbers and square matrices.
#pragma once

#include <string>
#include <vector>

#include "report/ReportValue.h"

namespace parts {

// The member 'key' of an object; a null value when there is none.
const ReportValue& Member(const ReportValue& object, const char* key);
// A whole or fractional number; 'otherwise' for anything else.
double NumberOr(const ReportValue& value, double otherwise);
double NumberOr(const ReportValue& object, const char* key, double otherwise);
std::string TextOr(const ReportValue& object, const char* key, const std::string& otherwise);

// A count or size that fits the run structures' fields; false for anything else.
bool WholeIn(double value, double low, double high);

// The numbers of a list (processors, nodes); false when an item is not a small whole number
// or the list is empty.
bool SmallWholes(const ReportValue& list, std::vector<int>& numbers);

// A square matrix of 'side' rows of numbers, NaN where it holds anything else (null: not
// measured); false when it is not such a matrix.
bool SquareNumbers(const ReportValue& matrix, size_t side, std::vector<std::vector<double>>& numbers);

// A matrix of booleans 'side' a side, false wherever it holds no true.
std::vector<std::vector<bool>> SquareFlags(const ReportValue& matrix, size_t side);

}  // namespace parts
