/*
 * Hooks into the benchmark library's reporting. ReportRuns prints each batch as the console
 * reporter does, then files the iteration runs and median runs under their full name in m_kept.
 * Seconds, CpuSeconds and Counter read one figure through Median, and PrintRatio turns two such
 * figures into a summary line. The queries see only what has been reported, so they belong after
 * RunSpecifiedBenchmarks.
 */
#include "CResultReporter.h"

#include <algorithm>
#include <cstdio>

void CResultReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Mean, standard deviation and other aggregates are skipped; only per-iteration runs and
        // the median are kept.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median))
            continue;
        // Adjusted times come in the run's unit, and dividing by its multiplier gives seconds, so
        // 250 ms becomes 0.25.
        const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
        Values values{run.GetAdjustedRealTime() / unit, run.GetAdjustedCPUTime() / unit, {}};
        for (const auto& [counter, value] : run.counters)
            values.counters[counter] = value.value;
        const std::string& args = run.run_name.args;
        // The key is the function name with any arguments, such as "Load/100000"; repetitions of
        // one benchmark share it and accumulate.
        Kept& kept = m_kept[run.run_name.function_name + (args.empty() ? "" : '/' + args)];
        if (median)
            kept.median = std::move(values);
        else
            kept.repetitions.push_back(std::move(values));
    }
}

template <typename Field>
std::optional<double> CResultReporter::Median(const std::string& name, Field field) const
{
    const auto found = m_kept.find(name);
    if (found == m_kept.end())
        return std::nullopt;
    // The library's median, when reported, wins over the repetitions.
    if (found->second.median)
        return field(*found->second.median);
    std::vector<double> values;
    for (const Values& repetition : found->second.repetitions) {
        // A repetition without the field is left out rather than counted as zero.
        if (const std::optional<double> value = field(repetition))
            values.push_back(*value);
    }
    if (values.empty())
        return std::nullopt;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    // For an even count nth_element picks the upper middle: of 1, 2, 3 and 4 it gives 3, not 2.5.
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

std::optional<double> CResultReporter::Seconds(const std::string& name) const
{
    return Median(name, [](const Values& values) -> std::optional<double> { return values.seconds; });
}

std::optional<double> CResultReporter::CpuSeconds(const std::string& name) const
{
    return Median(name, [](const Values& values) -> std::optional<double> { return values.cpuSeconds; });
}

std::optional<double> CResultReporter::Counter(const std::string& name, const std::string& counter) const
{
    // counter is captured by reference, which holds because Median runs the lambda before
    // returning.
    return Median(name, [&counter](const Values& values) -> std::optional<double> {
        const auto found = values.counters.find(counter);
        if (found == values.counters.end())
            return std::nullopt;
        return found->second;
    });
}

void CResultReporter::PrintRatio(const std::string& label, std::optional<double> numerator,
                                 std::optional<double> denominator, double atMost, const std::string& note)
{
    // A zero or negative denominator is reported as not measured rather than divided by.
    if (!numerator || !denominator || *denominator <= 0) {
        std::printf("  %-62s not measured\n", label.c_str());
        return;
    }
    const double ratio = *numerator / *denominator;
    // A ratio equal to atMost counts as met: 0.45 against 0.30 gives 1.50, which is met for a
    // target of 1.50.
    std::printf("  %-62s %6.2f  (target at most %.2f: %s)%s\n", label.c_str(), ratio, atMost,
                ratio <= atMost ? "met" : "MISSED", note.c_str());
}
