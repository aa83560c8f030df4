// Runs a fuzz target without libFuzzer: every file of the corpus folders given, then, from
// each, a fixed number of mutated copies (bytes flipped, high bytes and line ends put in, cut
// short), from a fixed seed so that a failure repeats. Built with the sanitizers of the build.
//
//   fuzz_X_replay [--mutations N] FOLDER_OR_FILE...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Run(const std::string& input) {
    // The target's return value is ignored: a failure shows itself by ending the process.
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

// Applies one to eight edits to its own copy of the input. Each edit works on the result of the
// one before, so positions are drawn afresh from the current length.
std::string Mutate(std::string input, std::mt19937& random) {
    static const char* const pieces[] = {"\r", "\n", "\r\n", "\x80", "\xe9", "\xff", " ", "-", "A0000", "zzzz",
                                         "ATOM  ", "HETATM", "HEADER", "TITLE ", "ENDMDL", "CONECT", "TER"};
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int k = 0; k < edits; ++k) {
        // The position may equal the length, which lets the insertions append. Overwriting a byte
        // needs an existing one, hence the extra test in case 0.
        const std::size_t at = input.empty() ? 0 : random() % (input.size() + 1);
        switch (random() % 5) {
            case 0:
                if (at < input.size()) input[at] = static_cast<char>(random() % 256);
                break;
            case 1:
                input.insert(at, pieces[random() % std::size(pieces)]);
                break;
            case 2:
                // Removes up to 15 bytes; erase stops at the end of the string, and at the end
                // itself removes nothing.
                input.erase(at, random() % 16);
                break;
            case 3:
                input.resize(at);
                break;
            default:
                // Copies up to 159 bytes of the input to another place, which repeats or splits
                // records. The empty test also prevents a modulo by zero.
                if (!input.empty()) input.insert(at, input.substr(random() % input.size(), random() % 160));
                break;
        }
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    int mutations = 200;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--mutations" && i + 1 < argc) {
            // With 0 the files are replayed unchanged and no mutated copies are made.
            mutations = std::atoi(argv[++i]);
            continue;
        }
        if (std::filesystem::is_directory(arg)) {
            // Only the regular files directly in the folder are taken; subfolders are not entered.
            for (const auto& item : std::filesystem::directory_iterator(arg))
                if (item.is_regular_file()) files.push_back(item.path());
        } else {
            files.emplace_back(arg);
        }
    }
    // Directory order is unspecified, and all files draw from one generator, so without sorting
    // the same seed could give a file different mutations on another machine.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s [--mutations N] FOLDER_OR_FILE...\n", argv[0]);
        return 2;
    }
    // The sequence runs on from file to file: adding a file or changing the mutation count alters
    // the mutations of the files after it.
    std::mt19937 random(20);
    std::size_t runs = 0;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Run(input);
        ++runs;
        for (int m = 0; m < mutations; ++m, ++runs) Run(Mutate(input, random));
    }
    // Reached only when no input ended the process. Two files at the default 200 mutations count
    // as 402 inputs.
    std::printf("%zu inputs from %zu files: no failure\n", runs, files.size());
    return 0;
}
