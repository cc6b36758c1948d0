#include "CResultReporter.h"

#include <algorithm>

void CResultReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        Kept& kept = m_kept[run.run_name.function_name + '/' + run.run_name.args];
        kept.seconds.push_back(run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
        for (const auto& [counter, value] : run.counters)
            kept.counters[counter].push_back(value.value);
    }
}

std::optional<double> CResultReporter::Seconds(const std::string& name) const
{
    const auto found = m_kept.find(name);
    if (found == m_kept.end() || found->second.seconds.empty())
        return std::nullopt;
    return Median(found->second.seconds);
}

std::optional<double> CResultReporter::Counter(const std::string& name, const std::string& counter) const
{
    const auto found = m_kept.find(name);
    if (found == m_kept.end())
        return std::nullopt;
    const auto values = found->second.counters.find(counter);
    if (values == found->second.counters.end() || values->second.empty())
        return std::nullopt;
    return Median(values->second);
}

double CResultReporter::Median(std::vector<double> values)
{
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}
