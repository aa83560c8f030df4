// Starts one of the project's programs with its output and errors kept for the test to read.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/Process.hpp"

namespace clitest {

inline std::unique_ptr<engine::Process> RunProgram(const std::string& program, std::vector<std::string> arguments,
                                                   engine::ProcessOptions options = {}) {
    options.program = program;
    options.arguments = std::move(arguments);
    options.redirectOutput = true;
    options.redirectError = true;
    std::string error;
    auto process = engine::Process::Start(std::move(options), &error);
    EXPECT_NE(process, nullptr) << error;
    return process;
}

}  // namespace clitest
