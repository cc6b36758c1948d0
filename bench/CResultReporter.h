#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// Prints results as the console reporter does and keeps, for each
// benchmark ("Load/100000"), its real time per iteration and its counters,
// so that ratios between benchmarks can be printed after the run. With
// repetitions the median is kept.
class CResultReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Real seconds per iteration, if the benchmark ran without an error.
    std::optional<double> Seconds(const std::string& name) const;
    std::optional<double> Counter(const std::string& name, const std::string& counter) const;

private:
    struct Kept
    {
        std::vector<double> seconds;
        std::map<std::string, std::vector<double>> counters;
    };

    static double Median(std::vector<double> values);

    std::map<std::string, Kept> m_kept;
};
