// What the metric views (OpenMetrics, JSON Lines) take from a result record beyond its
// figures: names the formats accept, and the machine's facts that become labels.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "report/ResultRecord.h"

// 'text' as a name the metric formats accept, [a-zA-Z_][a-zA-Z0-9_]*: every other character
// (and a leading digit) becomes '_'; an empty text is "_".
std::string MetricName(const std::string& text);

// A text member of the record's machine section ("cpu_model", "os"); empty when the record
// has no machine or the member is missing, null or not a text.
std::string MachineFact(const ResultRecord& record, const char* member);

// The run's start as the machine section records it ("2027-01-04T07:00:00Z"), empty when not.
std::string StartedUtc(const ResultRecord& record);

// Seconds since 1970-01-01T00:00:00Z of an ISO 8601 UTC time "YYYY-MM-DDTHH:MM:SSZ"; false for
// any other text or a date that does not exist.
bool UtcSeconds(const std::string& iso, int64_t& seconds);

// The machine's facts a sample is labelled with, in this order, each only when recorded:
// version, cpu_model, os, kernel, host.
std::vector<std::pair<std::string, std::string>> MachineLabels(const ResultRecord& record);
