// Gathering and printing what `info` reports.
#include "cli/InfoReport.h"

#include "cli/text/CsvText.h"
#include "cli/text/JsonText.h"
#include "cli/text/NumberText.h"

namespace {

const char* kMeasurementClock = "whole milliseconds since start, as the window program reads them";

std::string RenderInfoText(const InfoFacts& facts)
{
    const ProcessorInfo& p = facts.processor;
    std::string out;
    out += "processor:          " + (p.brand.empty() ? std::string("unknown") : p.brand);
    out += p.vendor.empty() ? "\n" : " (" + p.vendor + ")\n";
    if (p.caches.empty())
        out += "caches:             not reported\n";
    else
        out += "caches:             " + CacheList(p) + " (from " + p.cacheSource + ")\n";
    out += std::string("MMX:                ") + (p.hasMmx ? "yes" : "no") + "\n";
    out += std::string("measurement clock:  ") + kMeasurementClock + ", resolution 1 ms\n";
    out += std::string("precise clock:      ") + facts.precise.name + ", resolution " +
           FixedText(facts.precise.resolutionNs, 0, "-") + " ns, smallest step seen " +
           std::to_string(facts.preciseStepNs) + " ns\n";
    return out;
}

std::string RenderInfoCsv(const InfoFacts& facts)
{
    const ProcessorInfo& p = facts.processor;
    std::string out = "key,value\n";
    out += "vendor," + CsvQuoted(p.vendor) + "\n";
    out += "brand," + CsvQuoted(p.brand) + "\n";
    for (const CacheLevelInfo& cache : p.caches)
        out += "l" + std::to_string(cache.level) + "_" + CacheKindName(cache.kind) + "_kb," +
               std::to_string(cache.sizeKB) + "\n";
    out += "cache_source," + CsvQuoted(p.cacheSource) + "\n";
    out += std::string("mmx,") + (p.hasMmx ? "true" : "false") + "\n";
    out += "measurement_clock_resolution_ns,1000000\n";
    out += "precise_clock," + CsvQuoted(facts.precise.name) + "\n";
    out += "precise_clock_resolution_ns," + FixedText(facts.precise.resolutionNs, 3, "") + "\n";
    out += "precise_clock_smallest_step_ns," + std::to_string(facts.preciseStepNs) + "\n";
    return out;
}

std::string RenderInfoJson(const InfoFacts& facts)
{
    const ProcessorInfo& p = facts.processor;
    std::string out = "{\n";
    out += "  \"processor\": {\"vendor\": " + JsonString(p.vendor) + ", \"brand\": " +
           JsonString(p.brand) + "},\n";
    out += "  \"caches\": [";
    for (size_t i = 0; i < p.caches.size(); ++i) {
        const CacheLevelInfo& cache = p.caches[i];
        out += std::string(i > 0 ? ", " : "") + "{\"level\": " + std::to_string(cache.level) +
               ", \"type\": \"" + CacheKindName(cache.kind) + "\", \"size_kb\": " +
               std::to_string(cache.sizeKB) + "}";
    }
    out += "],\n";
    out += "  \"cache_source\": " + JsonString(p.cacheSource) + ",\n";
    out += std::string("  \"mmx\": ") + (p.hasMmx ? "true" : "false") + ",\n";
    out += "  \"clocks\": {\n";
    out += "    \"measurement\": {\"description\": " + JsonString(kMeasurementClock) +
           ", \"resolution_ns\": 1000000},\n";
    out += "    \"precise\": {\"name\": " + JsonString(facts.precise.name) +
           ", \"resolution_ns\": " + JsonNumber(facts.precise.resolutionNs, 3) +
           ", \"smallest_step_ns\": " + std::to_string(facts.preciseStepNs) + "}\n";
    out += "  }\n}\n";
    return out;
}

}  // namespace

InfoFacts GatherInfo()
{
    InfoFacts facts;
    facts.processor = DetectProcessor();
    facts.precise = DescribePreciseClock();
    facts.preciseStepNs = SmallestPreciseStepNs(10000);
    return facts;
}

std::string RenderInfo(const InfoFacts& facts, CliFormat format)
{
    switch (format) {
    case CliFormat::Csv:  return RenderInfoCsv(facts);
    case CliFormat::Json: return RenderInfoJson(facts);
    default:              return RenderInfoText(facts);
    }
}
