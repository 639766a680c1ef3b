// zfdk-bench: registers every row, runs them, and after the console table prints the ratios
// ours / theirs (rates, so above 1 means ours is faster), the frame's cost and the presenting
// cost against the plain copy, as a Markdown table ready for docs/BENCHMARKS.md; with
// --benchmark_repetitions above one, of each row's median. With another --benchmark_format the
// library's own reporter runs alone (read the ratios from its rates).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "rows.h"

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(bool colour) : ConsoleReporter(colour ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto it = run.counters.find("items_per_second");
            if (it == run.counters.end() || run.error_occurred) {
                continue;
            }
            // With repetitions the table takes each row's median, which a burst of other work
            // on the processor moves less than any single repetition.
            const bool repeated = run.repetitions > 1;
            if (repeated ? run.run_type != Run::RT_Aggregate || run.aggregate_name != "median"
                         : run.run_type != Run::RT_Iteration) {
                continue;
            }
            const std::string name = run.run_name.str();
            const size_t slash = name.rfind('/');
            if (slash == std::string::npos) {
                continue;
            }
            const std::string row = name.substr(0, slash);
            if (rates_.find(row) == rates_.end()) {
                order_.push_back(row);
            }
            rates_[row][name.substr(slash + 1)] = it->second.value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf(
            "\n| row | ours/s | sdl2_gfx/s | allegro4/s | ours/sdl2_gfx | ours/allegro4 |"
            " ours/faster |\n|---|---:|---:|---:|---:|---:|---:|\n");
        for (const std::string& row : order_) {
            auto& r = rates_[row];
            if (r.count("ours") == 0 || r.count("sdl2_gfx") == 0 || r.count("allegro4") == 0) {
                continue;
            }
            const double ours = r["ours"];
            const double sdl = r["sdl2_gfx"];
            const double al = r["allegro4"];
            std::printf("| %s | %.3g | %.3g | %.3g | %.2f | %.2f | %.2f |\n", row.c_str(), ours,
                        sdl, al, ours / sdl, ours / al, ours / (sdl > al ? sdl : al));
        }
        auto& frame = rates_["frame"];
        if (frame.count("ours") != 0) {
            std::printf("\nframe/ours: %.2f us per frame (%.0f frames/s)\n", 1e6 / frame["ours"],
                        frame["ours"]);
        }
        auto& replay = rates_["replay"];
        if (replay.count("ours") != 0) {
            std::printf("replay/ours: %.0f frames of virtual play per second\n", replay["ours"]);
        }
        auto& present = rates_["present"];
        if (present.count("ours") != 0 && present.count("memcpy") != 0) {
            std::printf("present: ours %.0f frames/s, memcpy %.0f frames/s, cost ratio %.2f\n",
                        present["ours"], present["memcpy"], present["memcpy"] / present["ours"]);
        }
    }

private:
    std::vector<std::string> order_;
    std::map<std::string, std::map<std::string, double>> rates_;
};

bool has_flag(int argc, char** argv, const char* flag) {
    for (int k = 1; k < argc; ++k) {
        if (std::strncmp(argv[k], flag, std::strlen(flag)) == 0) {
            return true;
        }
    }
    return false;
}

bool console_format(int argc, char** argv) {
    for (int k = 1; k < argc; ++k) {
        if (std::strncmp(argv[k], "--benchmark_format=", 19) == 0) {
            return std::strcmp(argv[k] + 19, "console") == 0;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bench::register_primitive_rows();
    bench::register_game_rows();
    bench::register_present_rows();
    const bool console = console_format(argc, argv);
    // A short default measuring time keeps the whole suite well under two minutes; names stay
    // plain <row>/<library> because the time is set for the run, not per row.
    std::vector<char*> args(argv, argv + argc);
    char short_time[] = "--benchmark_min_time=0.2";
    if (!has_flag(argc, argv, "--benchmark_min_time")) {
        args.insert(args.begin() + 1, short_time);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    if (console) {
        RatioReporter reporter(isatty(STDOUT_FILENO) != 0 &&
                               !has_flag(argc, argv, "--benchmark_color=false"));
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
