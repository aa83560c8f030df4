// The runners' object names and their failure message.
#include "model/StaticCoroutine.hpp"

#include <random>

#include "engine/core/Log.hpp"

namespace Molecule::Model::detail {

std::string RunnerNumber() {
    static std::mt19937 generator{std::random_device{}()};
    return std::to_string(std::uniform_int_distribution<int>(1, 9999)(generator));
}

void LogRunnerFailure() { engine::Log::Error("Build did not generate a replacement instance. Method Failed!"); }

}  // namespace Molecule::Model::detail
