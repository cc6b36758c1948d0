#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// Prints results as the console reporter does and keeps, for each
// benchmark ("Load/100000"), its real and CPU time per iteration and its
// counters,
// so that ratios between benchmarks can be printed after the run. With
// repetitions the median stands for the benchmark.
class CResultReporter : public benchmark::ConsoleReporter
{
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override;

    // Seconds per iteration, if the benchmark ran without an error. CPU
    // time is the steadier measure of work that never waits, on a machine
    // that other programs keep busy.
    std::optional<double> Seconds(const std::string& name) const;
    std::optional<double> CpuSeconds(const std::string& name) const;
    std::optional<double> Counter(const std::string& name, const std::string& counter) const;

    // One line of a summary: the ratio of two figures against the most it
    // may be, marked "met" or "MISSED", or "not measured" when either is
    // missing.
    static void PrintRatio(const std::string& label, std::optional<double> numerator,
                           std::optional<double> denominator, double atMost, const std::string& note = std::string());

private:
    struct Values
    {
        double seconds;
        double cpuSeconds;
        std::map<std::string, double> counters;
    };
    struct Kept
    {
        std::vector<Values> repetitions;
        // The library's own median, when it reports aggregates.
        std::optional<Values> median;
    };

    // The median of what one field of each repetition holds.
    template <typename Field>
    std::optional<double> Median(const std::string& name, Field field) const;

    std::map<std::string, Kept> m_kept;
};
