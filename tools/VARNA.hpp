// The secondary structure of an RNA in dot-bracket notation, and the drawing tool's process
// that renders a sequence and its structure into a PNG image.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/system/Process.hpp"

class VARNA {
public:
    // Preferences naming the tool: the Java runtime and the drawing tool's jar.
    static constexpr const char* kJavaKey = "javaPath";
    static constexpr const char* kJarKey = "varnaJar";
    static constexpr const char* kDefaultJava = "java";
    static constexpr const char* kDefaultJar = "/usr/share/java/varna.jar";
    static constexpr const char* kCommandLineClass = "fr.orsay.lri.varna.applications.VARNAcmd";

    // n dots, then "(" at the lower and ")" at the higher residue of each pair (counted from 1)
    // in list order; pairs outside 1..n or of a residue with itself leave the string as it is.
    static std::string generateStructureString(int sequenceLength, const std::vector<std::array<int, 2>>& pairs);

    // The tool's process, not started: every value one argument, never through a shell, run in
    // outputDirectory where it writes `filename`.
    static engine::ProcessOptions generateImage(const std::string& sequence, const std::string& structure,
                                                const std::string& outputDirectory, const std::string& filename);
};
