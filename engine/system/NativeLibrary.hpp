// Shared libraries of the project's native code, opened by name at run time. A library or
// symbol that is missing ends the caller's step with a message; the next Bind tries again, so
// a library installed while the program runs is picked up.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

class NativeLibrary {
public:
    // One entry point to look up: its exported name and where its address goes.
    struct Symbol {
        const char* name;
        void** slot;
    };

    // `name` as the build names the target ("VeskWii" is found as "libVeskWii.so").
    explicit NativeLibrary(std::string name);
    ~NativeLibrary();
    NativeLibrary(const NativeLibrary&) = delete;
    NativeLibrary& operator=(const NativeLibrary&) = delete;

    // Opens the library if it is not open and fills every slot, or none: on failure the slots
    // are cleared, the library is closed again, the reason is kept in error() and logged as a
    // warning (once per distinct reason, since callers retry every frame).
    bool Bind(std::initializer_list<Symbol> symbols);

    // Typed form of one slot: Bind({Entry("f", f)}) with `f` a function pointer.
    template <class Function>
    static Symbol Entry(const char* name, Function*& slot) {
        return Symbol{name, reinterpret_cast<void**>(&slot)};
    }

    bool IsOpen() const { return handle_ != nullptr; }
    void Close();
    const std::string& name() const { return name_; }
    const std::string& error() const { return error_; }
    // The file that was opened; empty while closed.
    const std::filesystem::path& path() const { return path_; }

    // "lib" + name + ".so".
    static std::string FileName(const std::string& name);
    // Where the library is looked for, in order: the folder in BRIMVALE_NATIVE_DIR, the
    // running program's folder, the build's native folder; after them the loader's own search
    // by file name.
    static std::vector<std::filesystem::path> SearchFolders();

private:
    bool Open();
    void Fail(std::string reason);

    std::string name_;
    void* handle_ = nullptr;
    std::filesystem::path path_;
    std::string error_;
    std::string lastLogged_;
};

}  // namespace engine
