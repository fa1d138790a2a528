// A console reporter that also prints each benchmark's time as a multiple of a
// reference benchmark from the same run.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::string reference) : reference_(std::move(reference)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            // Nanoseconds whatever unit the benchmark reports in.
            times_[run.benchmark_name()] = run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            order_.push_back(run.benchmark_name());
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        auto reference = times_.find(reference_);
        if (reference == times_.end()) return;
        std::printf("\nTime as a multiple of %s (%.1f us):\n", reference_.c_str(), reference->second / 1000.0);
        for (const std::string& name : order_)
            std::printf("  %-40s %10.1f us  %7.2fx\n", name.c_str(), times_[name] / 1000.0, times_[name] / reference->second);
    }

private:
    std::string reference_;
    std::map<std::string, double> times_;
    std::vector<std::string> order_;
};
