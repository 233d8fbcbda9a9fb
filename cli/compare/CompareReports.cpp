// Pairing the figures of two or more reports.
#include "cli/compare/CompareReports.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "cli/compare/FormatOneFigures.h"
#include "cli/compare/ReportFigures.h"

namespace {

// Pairs the figures of two reports, or lines up those of a group, by each figure's key. Both paths
// read the figures, insist on one test and equal parameters, settle the names with
// NameAsTheNewest, then index every report by key and place and collect figures into one
// measurement per place. What cannot be matched becomes a note, while figures of the same key but
// different unit or direction make the whole call fail. CompareReports leaves the intervals empty;
// AddIntervals fills them in afterwards from the runs it copied into each pair.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

using MemberIndex = std::map<std::string, const ReportValue*>;

// Points into the object's own members, so the object must outlive the index. Of two members with
// the same name the first is kept.
MemberIndex IndexOf(const ReportValue& object)
{
    MemberIndex index;
    for (const auto& member : object.members)
        index.emplace(member.first, &member.second);
    return index;
}

// The first parameter whose value differs, or that only one report has; "" when none. Found
// through an index of each side, so many parameters cost n log n, not n squared.
std::string FirstDifference(const ReportValue& a, const ReportValue& b)
{
    const MemberIndex inA = IndexOf(a), inB = IndexOf(b);
    for (const auto& member : a.members) {
        const auto other = inB.find(member.first);
        // Values are compared by their JSON text, which covers numbers, text and nested values
        // alike. The order of the parameters themselves does not matter.
        if (other == inB.end() || WriteJson(member.second, true) != WriteJson(*other->second, true))
            return member.first;
    }
    // Values were compared above, so this pass only looks for names that A lacks.
    for (const auto& member : b.members)
        if (inA.find(member.first) == inA.end())
            return member.first;
    return "";
}

// Both reports of the same test and parameters, or 'error' saying how they differ.
bool SameTestAndParameters(const ReportFigures& first, const ReportFigures& second,
                           const std::string& nameA, const std::string& nameB, std::string& error)
{
    if (first.test != second.test) {
        error = "the reports are of different tests: " + nameA + " is " + first.test + ", " +
                nameB + " is " + second.test;
        return false;
    }
    const std::string difference = FirstDifference(first.parameters, second.parameters);
    if (!difference.empty()) {
        error = "the reports have different parameters: " + nameA + " has " +
                WriteJson(first.parameters, true) + ", " + nameB + " has " +
                WriteJson(second.parameters, true) + " (first difference: " + difference + ")";
        return false;
    }
    return true;
}

// B over A, or NaN where that says nothing: 8000 and 6000 give 0.75, while an A of zero, a
// negative A or a missing value gives NaN.
double Ratio(double a, double b)
{
    if (!std::isfinite(a) || !std::isfinite(b) || !(a > 0))
        return kNaN;
    const double ratio = b / a;
    // Two finite numbers can still overflow when divided, as 1e300 / 1e-300 does.
    return std::isfinite(ratio) ? ratio : kNaN;
}

// Where each figure of a report is, by its key, and which places it holds.
struct FigureIndex
{
    std::unordered_map<std::string, size_t> byKey;
    std::unordered_map<std::string, size_t> placeCount;  // figures per place

    explicit FigureIndex(const ReportFigures& report)
    {
        for (size_t i = 0; i < report.figures.size(); ++i) {
            // Stores positions, not pointers; emplace keeps the first figure when a key comes
            // twice.
            byKey.emplace(report.figures[i].key, i);
            ++placeCount[report.figures[i].place];
        }
    }

    // Must be given the very report the index was built from, since the stored position is used on
    // it unchecked.
    const PlacedFigure* Find(const ReportFigures& report, const std::string& key) const
    {
        const auto found = byKey.find(key);
        return found == byKey.end() ? nullptr : &report.figures[found->second];
    }

    bool HasPlace(const std::string& place) const { return placeCount.count(place) != 0; }
};

// What a note names: the whole measurement when the other side lacks its place, else the figure.
std::string NoteSubject(const PlacedFigure& placed, bool placeMissing)
{
    return placeMissing ? placed.measurement : placed.measurement + " " + placed.figure.name;
}

// The notes of one side's figures the other lacks, each measurement once.
void NoteUnpaired(const ReportFigures& side, const FigureIndex& other, const ReportFigures& otherReport,
                  const std::string& where, std::vector<std::string>& notes)
{
    std::unordered_map<std::string, bool> notedPlace;
    for (const PlacedFigure& placed : side.figures) {
        if (other.Find(otherReport, placed.key))
            continue;
        // A place the other side lacks altogether is noted once under the measurement's name. If
        // the place exists there and only some figures are missing, each of them gets its own
        // note.
        const bool placeMissing = !other.HasPlace(placed.place);
        if (placeMissing && notedPlace[placed.place])
            continue;
        notedPlace[placed.place] = placeMissing;
        notes.push_back(NoteSubject(placed, placeMissing) + ": " + where);
    }
}

// A figure is compared with its namesake only when both count the same thing the same way;
// otherwise their ratio would mean nothing (ns against us, a rate against a time).
bool SameKind(const PlacedFigure& a, const PlacedFigure& b, const std::string& nameA,
              const std::string& nameB, std::string& error)
{
    if (a.figure.unit == b.figure.unit && a.figure.better == b.figure.better)
        return true;
    const auto kind = [](const ResultFigure& figure) {
        return std::string(UnitName(figure.unit)) + ", " + BetterName(figure.better) + " better";
    };
    error = nameB + ": " + b.measurement + " " + b.figure.name + " is in " + kind(b.figure) +
            ", in " + nameA + " in " + kind(a.figure);
    return false;
}

// Name, unit, direction and judged are taken from A, which is sound because SameKind has passed
// the pair. The runs are copied so that AddIntervals can work without the reports.
ComparedFigure PairOf(const PlacedFigure& a, const PlacedFigure& b)
{
    ComparedFigure figure;
    figure.name = a.figure.name;
    figure.unit = UnitName(a.figure.unit);
    figure.a = a.median;
    figure.b = b.median;
    figure.ratio = Ratio(figure.a, figure.b);
    figure.runsA = a.figure.runs;
    figure.runsB = b.figure.runs;
    figure.better = a.figure.better;
    figure.judged = a.figure.judged;
    return figure;
}

}  // namespace


bool CompareReports(const ReportValue& a, const ReportValue& b, const std::string& nameA,
                    const std::string& nameB, Comparison& comparison, std::string& error)
{
    // Starts from an empty result, so nothing of an earlier call remains. After a return of false
    // it may be partly filled and should not be used.
    comparison = Comparison();
    std::vector<ReportFigures> read(2);
    if (!ReadReportFigures(a, nameA, read[0], error) || !ReadReportFigures(b, nameB, read[1], error))
        return false;
    if (!SameTestAndParameters(read[0], read[1], nameA, nameB, error))
        return false;
    // Must come before the indexes are built and the figures are paired, as both work on what it
    // leaves in the reports.
    NameAsTheNewest(read);
    const ReportFigures& first = read[0];
    const ReportFigures& second = read[1];

    comparison.test = first.test;
    comparison.parameters = first.parameters;
    comparison.runsA = first.runs;
    comparison.runsB = second.runs;
    const FigureIndex inA(first), inB(second);
    std::unordered_map<std::string, size_t> measurementAt;  // by place
    for (const PlacedFigure& placed : first.figures) {
        const PlacedFigure* other = inB.Find(second, placed.key);
        if (!other)
            continue;
        if (!SameKind(placed, *other, nameA, nameB, error))
            return false;
        // Yields the place's existing measurement or reserves the next position. The size is taken
        // before the push, so the position stored is the one the new measurement gets.
        const auto at = measurementAt.emplace(placed.place, comparison.measurements.size());
        if (at.second)
            comparison.measurements.push_back({placed.measurement, {}});
        comparison.measurements[at.first->second].figures.push_back(PairOf(placed, *other));
    }
    // Notes of A's figures come before those of B's, each in its report's order.
    NoteUnpaired(first, inB, second, "only in A", comparison.notes);
    NoteUnpaired(second, inA, first, "only in B", comparison.notes);
    return true;
}

void AddIntervals(Comparison& comparison)
{
    // The pointers stay valid because no measurement or figure is added or removed while the
    // threads run.
    std::vector<ComparedFigure*> figures;
    for (ComparedMeasurement& measurement : comparison.measurements)
        for (ComparedFigure& figure : measurement.figures)
            figures.push_back(&figure);
    // Each figure's bootstrap stands alone with its fixed seed, so the figures are shared out
    // among the processors and the result is the same however many there are.
    const size_t workers = std::max<size_t>(1, std::min<size_t>({std::thread::hardware_concurrency(), 8, figures.size()}));
    const auto share = [&figures, workers](size_t w) {
        // Worker w takes every workers-th figure: with 10 figures and 4 workers, worker 1 takes 1,
        // 5 and 9. No two workers touch the same figure, so no lock is needed.
        for (size_t i = w; i < figures.size(); i += workers)
            figures[i]->interval = CompareMedians(figures[i]->runsA, figures[i]->runsB);
    };
    std::vector<std::thread> team;
    // Share 0 belongs to the calling thread, so counting starts at 1. When a thread cannot be
    // started, started stays at the first share without one.
    size_t started = 1;
    try {
        for (; started < workers; ++started)
            team.emplace_back(share, started);
    } catch (const std::system_error&) {
        // no more threads: this one takes the shares that found none
    }
    share(0);
    // Runs the shares left over: if 4 were planned and the thread for share 2 failed, shares 2 and
    // 3 are done here.
    for (size_t w = started; w < workers; ++w)
        share(w);
    // All threads must finish before the intervals are read below; a thread destroyed without
    // being joined would also end the program.
    for (std::thread& thread : team)
        thread.join();

    std::map<std::string, int> reasons;  // why, and for how many figures
    std::vector<std::string> order;
    for (ComparedMeasurement& measurement : comparison.measurements)
        for (ComparedFigure& figure : measurement.figures) {
            // Replaces whatever reason came back for empty runs with one that names the cause.
            if (figure.runsA.empty() || figure.runsB.empty())
                figure.interval.noInterval = "the reports hold no runs of this figure";
            figure.verdict = VerdictOf(figure.interval, figure.better);
            if (figure.interval.hasInterval && figure.interval.noInterval.empty())
                continue;
            // From here on an interval counts only if there is no reason against it, so the
            // renderers and the gate need to look at this flag alone.
            figure.interval.hasInterval = false;
            // The map counts the figures per reason but sorts by text, so order remembers which
            // reason came first.
            if (reasons[figure.interval.noInterval]++ == 0)
                order.push_back(figure.interval.noInterval);
        }
    for (const std::string& reason : order) {
        const int count = reasons[reason];
        comparison.noInterval.push_back("no interval for " + std::to_string(count) +
                                        (count == 1 ? " figure: " : " figures: ") + reason);
    }
}

// Checks each report against the first, which is enough for all to agree. An empty list succeeds
// with an empty group; names must have an entry for each report.
bool GroupReports(const std::vector<ReportValue>& reports, const std::vector<std::string>& names,
                  GroupedReports& group, std::string& error)
{
    group = GroupedReports();
    std::vector<ReportFigures> read(reports.size());
    for (size_t r = 0; r < reports.size(); ++r) {
        if (!ReadReportFigures(reports[r], names[r], read[r], error))
            return false;
        if (r > 0 && !SameTestAndParameters(read[0], read[r], names[0], names[r], error))
            return false;
        // One entry per report, in the order given.
        group.runs.push_back(read[r].runs);
    }
    if (read.empty())
        return true;
    NameAsTheNewest(read);
    group.test = read[0].test;
    group.parameters = read[0].parameters;
    std::vector<FigureIndex> index;
    // index[o] belongs to read[o] throughout the loops below.
    index.reserve(read.size());
    for (const ReportFigures& report : read)
        index.emplace_back(report);
    const std::string total = std::to_string(read.size());
    // What the notes name: keys, and places ("\n" and the place) missing whole.
    std::unordered_map<std::string, bool> noted;
    std::unordered_map<std::string, size_t> measurementAt;  // by place
    // Measurements come from the first report's pass alone: a later report's figure gets past the
    // check below only if the first lacks it, so it can end only in a note.
    for (size_t r = 0; r < read.size(); ++r)
        for (const PlacedFigure& placed : read[r].figures) {
            const std::string key = placed.key;
            // A later report's figure that the first holds, or one noted already, is done.
            if (r > 0 && (index[0].Find(read[0], key) || noted.count(key) || noted.count("\n" + placed.place)))
                continue;
            std::vector<const PlacedFigure*> at;
            size_t withPlace = 0;
            // Counts two things across the reports: those with this very figure, in at, and those
            // with its place at all, in withPlace.
            for (size_t o = 0; o < read.size(); ++o) {
                if (const PlacedFigure* found = index[o].Find(read[o], key)) {
                    if (!SameKind(placed, *found, names[r], names[o], error))
                        return false;
                    at.push_back(found);
                }
                withPlace += index[o].HasPlace(placed.place);
            }
            if (at.size() < read.size()) {
                // Tells a measurement missing somewhere from a single missing figure. Of 3
                // reports, a place held by 2 is noted whole as "only in 2 of the 3 reports"; if
                // all 3 have the place but 2 the figure, the note names the figure.
                const bool placeMissing = withPlace < read.size();
                // The emplace succeeds only the first time, so the further figures of a missing
                // place add no more notes.
                if (noted.emplace(placeMissing ? "\n" + placed.place : key, true).second)
                    group.notes.push_back(NoteSubject(placed, placeMissing) + ": only in " +
                                          std::to_string(placeMissing ? withPlace : at.size()) + " of the " +
                                          total + " reports");
                continue;
            }
            const auto slot = measurementAt.emplace(placed.place, group.measurements.size());
            if (slot.second)
                group.measurements.push_back({placed.measurement, {}});
            GroupedFigure figure{placed.figure.name, UnitName(placed.figure.unit), placed.figure.better,
                                 placed.figure.judged, {}};
            // Every report holds the figure at this point, so values has one median per report, in
            // the reports' order.
            for (const PlacedFigure* each : at)
                figure.values.push_back(each->median);
            group.measurements[slot.first->second].figures.push_back(std::move(figure));
        }
    return true;
}
