#pragma once
// The command line run in-process, as `zandori ARGS...` would run from a shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Cli.hpp"

namespace zandori::app::testing {

/// Runs `zandori ARGS...`; what it prints goes where the test's output goes.
inline int runZandori(std::vector<std::string> args, view::OpenView openWindow = nullptr) {
    args.insert(args.begin(), "zandori");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return runCli(static_cast<int>(argv.size()), argv.data(), openWindow);
}

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

/// Runs `zandori ARGS...` with what it prints captured.
inline Outcome captured(std::vector<std::string> args, view::OpenView openWindow = nullptr) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = runZandori(std::move(args), openWindow);
    std::string out = ::testing::internal::GetCapturedStdout();
    return {code, std::move(out), ::testing::internal::GetCapturedStderr()};
}

/// A file's bytes, as a test reads back what a command wrote.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace zandori::app::testing
