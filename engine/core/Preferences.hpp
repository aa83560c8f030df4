// Key-value preferences in one JSON file in the persistent folder ("preferences.json"),
// rewritten atomically on every change, so they survive a restart and a crash mid-write.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int fallback = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file now; true on success. Changes are already written as they are made.
    static bool Save();
    // Forgets what is in memory; the next read loads the file again (as after a restart).
    static void Reset();
    static std::string filePath();
};

}  // namespace engine
