// Gathering and printing what `info` reports.
#include "cli/InfoReport.h"

#include "cli/text/TerminalText.h"
#include "report/CsvWriter.h"
#include "report/JsonWriter.h"
#include "report/ReportFields.h"
#include "report/TextWriter.h"

namespace {

using Layout = ReportValue::Layout;

// Both the text report and the JSON object carry this wording. The CSV table leaves it out and
// gives only the resolution.
const char* kMeasurementClock = "whole milliseconds since start, as the window program reads them";
// One millisecond in nanoseconds, for the CSV and JSON. The text report spells out "resolution 1
// ms" by itself, so a change here has to be made there too.
const int64_t kMeasurementClockResolutionNs = 1000000;

// Each value passes through the `text` lambda, and so through TerminalText, before it is laid out.
// facts.machineText is the exception: it is put in front as it stands, so it has to arrive ready
// to print.
std::string RenderInfoText(const InfoFacts& facts)
{
    const ProcessorInfo& p = facts.processor;
    // The longest label has 18 characters, and the width is one more. A longer label needs a
    // larger width here.
    const size_t width = 19;  // "measurement clock:"
    const auto text = [](const std::string& words) { return ReportValue::Text(TerminalText(words)); };
    std::string out = facts.machineText.empty() ? "" : facts.machineText + "\n";
    // A missing brand becomes "unknown", while a missing vendor drops its parentheses too, so the
    // line never shows an empty "()".
    out += LabelledLine("processor:", width,
                        text((p.brand.empty() ? std::string("unknown") : p.brand) +
                             (p.vendor.empty() ? "" : " (" + p.vendor + ")")));
    // The source is named only when there are caches to attribute to it.
    out += LabelledLine("caches:", width,
                        text(p.caches.empty() ? std::string("not reported")
                                              : CacheList(p) + " (from " + p.cacheSource + ")"));
    out += LabelledLine("MMX:", width, text(p.hasMmx ? "yes" : "no"));
    out += LabelledLine("measurement clock:", width,
                        text(std::string(kMeasurementClock) + ", resolution 1 ms"));
    // The resolution is asked for with 0 decimals here, but with 3 in the CSV and JSON, so the
    // text can show a rounder figure than they do.
    out += LabelledLine("precise clock:", width,
                        text(std::string(facts.precise.name) + ", resolution " +
                             TextValue(ReportValue::Number(facts.precise.resolutionNs, 0)) +
                             " ns, smallest step seen " + std::to_string(facts.preciseStepNs) +
                             " ns"));
    return out;
}

// Builds a table of two columns with one fact in each row. It reads neither facts.machine nor
// facts.machineText, so the machine's description appears only in the text and the JSON.
std::string RenderInfoCsv(const InfoFacts& facts)
{
    const ProcessorInfo& p = facts.processor;
    CsvTable table;
    table.AddColumn(field::kKey);
    table.AddColumn(field::kValue, true);  // free text from the machine: always quoted
    const auto row = [&](const std::string& key, ReportValue value) {
        table.rows.push_back({ReportValue::Text(key), value});
    };
    row(field::kVendor, ReportValue::Text(p.vendor));
    row(field::kBrand, ReportValue::Text(p.brand));
    // The key is put together from the cache itself: a level 2 cache gets "l2_", its kind's name
    // and "_kb". With no caches there are no such rows, so a reader must look rows up by key and
    // not by position.
    for (const CacheLevelInfo& cache : p.caches)
        row("l" + std::to_string(cache.level) + "_" + CacheKindName(cache.kind) + "_kb",
            ReportValue::Whole(cache.sizeKB));
    row(field::kCacheSource, ReportValue::Text(p.cacheSource));
    row(field::kMmx, ReportValue::Bool(p.hasMmx));
    row(field::kMeasurementClockResolutionNs, ReportValue::Whole(kMeasurementClockResolutionNs));
    row(field::kPreciseClock, ReportValue::Text(facts.precise.name));
    row(field::kPreciseClockResolutionNs, ReportValue::Number(facts.precise.resolutionNs, 3));
    row(field::kPreciseClockSmallestStepNs,
        ReportValue::Whole(static_cast<int64_t>(facts.preciseStepNs)));
    return WriteCsv(table);
}

// Builds the JSON tree from the inside out: the cache array and the two clock objects first, then
// the outer object that takes them in.
ReportValue InfoAsValue(const InfoFacts& facts)
{
    const ProcessorInfo& p = facts.processor;
    ReportValue caches = ReportValue::Array();
    for (const CacheLevelInfo& cache : p.caches)
        caches.Add(ReportValue::Object()
                       .Add(field::kLevel, ReportValue::Whole(cache.level))
                       .Add(field::kType, ReportValue::Text(CacheKindName(cache.kind)))
                       .Add(field::kSizeKb, ReportValue::Whole(cache.sizeKB)));
    ReportValue measurement = ReportValue::Object()
        .Add(field::kDescription, ReportValue::Text(kMeasurementClock))
        .Add(field::kResolutionNs, ReportValue::Whole(kMeasurementClockResolutionNs));
    ReportValue precise = ReportValue::Object()
        .Add(field::kName, ReportValue::Text(facts.precise.name))
        .Add(field::kResolutionNs, ReportValue::Number(facts.precise.resolutionNs, 3))
        .Add(field::kSmallestStepNs, ReportValue::Whole(static_cast<int64_t>(facts.preciseStepNs)));
    ReportValue value = ReportValue::Object(Layout::Lines);
    // A null machine leaves the key out altogether instead of writing a null. It is added before
    // the other members so that it comes first.
    if (facts.machine.kind != ReportValue::Kind::Null)
        value.Add(field::kMachine, facts.machine);
    return value
        .Add(field::kProcessor, ReportValue::Object()
                                    .Add(field::kVendor, ReportValue::Text(p.vendor))
                                    .Add(field::kBrand, ReportValue::Text(p.brand)))
        .Add(field::kCaches, caches)
        .Add(field::kCacheSource, ReportValue::Text(p.cacheSource))
        .Add(field::kMmx, ReportValue::Bool(p.hasMmx))
        .Add(field::kClocks, ReportValue::Object(Layout::Lines)
                                 .Add(field::kMeasurement, measurement)
                                 .Add(field::kPrecise, precise));
}

std::string RenderInfoJson(const InfoFacts& facts)
{
    return WriteJsonDocument(InfoAsValue(facts));
}

}  // namespace

// Leaves machine and machineText at their defaults, which both renderers take as "nothing to
// show". A caller that wants them printed sets them before calling RenderInfo.
InfoFacts GatherInfo()
{
    InfoFacts facts;
    facts.processor = DetectProcessor();
    facts.precise = DescribePreciseClock();
    facts.preciseStepNs = SmallestPreciseStepNs(10000);
    return facts;
}

// Any format other than Csv and Json, OpenMetrics and Jsonl included, gets the text report.
std::string RenderInfo(const InfoFacts& facts, CliFormat format)
{
    switch (format) {
    case CliFormat::Csv:  return RenderInfoCsv(facts);
    case CliFormat::Json: return RenderInfoJson(facts);
    default:              return RenderInfoText(facts);
    }
}
