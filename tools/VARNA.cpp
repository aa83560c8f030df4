/*
 * Turns a list of base pairs into a dot-bracket string and packs it, with the sequence, into the
 * options for one run of the drawing tool. Nothing is started here; the caller may still add to
 * the options before launching them.
 */
#include "tools/VARNA.hpp"

#include "engine/core/Preferences.hpp"

std::string VARNA::generateStructureString(int sequenceLength, const std::vector<std::array<int, 2>>& pairs) {
    // A negative length gives an empty string, and the range test below then drops every pair.
    std::string structure(sequenceLength > 0 ? static_cast<std::size_t>(sequenceLength) : 0, '.');
    for (const auto& pair : pairs) {
        const int lo = std::min(pair[0], pair[1]), hi = std::max(pair[0], pair[1]);
        if (lo < 1 || hi > sequenceLength || lo == hi) continue;
        // Residues count from 1, characters from 0: length 5 with the pair {5, 1} gives "(...)".
        structure[lo - 1] = '(';
        structure[hi - 1] = ')';
    }
    return structure;
}

engine::ProcessOptions VARNA::generateImage(const std::string& sequence, const std::string& structure,
                                            const std::string& outputDirectory, const std::string& filename) {
    engine::ProcessOptions options;
    options.program = engine::Preferences::GetString(kJavaKey, kDefaultJava);
    options.arguments = {"-cp",      engine::Preferences::GetString(kJarKey, kDefaultJar),
                         kCommandLineClass, "-sequenceDBN", sequence, "-structureDBN", structure, "-o", filename};
    options.workingDirectory = outputDirectory;
    return options;
}
