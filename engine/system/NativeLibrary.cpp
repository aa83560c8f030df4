/*
 * Finds a shared library by its plain name and fills the caller's function pointers, all of them
 * or none. Bind drives the work: it has Open try the search folders and then the loader's own
 * search, looks up each symbol, and passes a missing one to Fail. Pointers from Bind hold only
 * while the library stays open, so they must not be used after Close or the destructor.
 */
#include "engine/system/NativeLibrary.hpp"

#include <dlfcn.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.hpp"

#ifndef BRIMVALE_NATIVE_DIR
#define BRIMVALE_NATIVE_DIR ""
#endif

namespace engine {

NativeLibrary::NativeLibrary(std::string name) : name_(std::move(name)) {}

NativeLibrary::~NativeLibrary() { Close(); }

std::string NativeLibrary::FileName(const std::string& name) { return "lib" + name + ".so"; }

std::vector<std::filesystem::path> NativeLibrary::SearchFolders() {
    std::vector<std::filesystem::path> folders;
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("BRIMVALE_NATIVE_DIR"); dir != nullptr && *dir != '\0') folders.emplace_back(dir);
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) folders.push_back(self.parent_path());
    if (*BRIMVALE_NATIVE_DIR != '\0') folders.emplace_back(BRIMVALE_NATIVE_DIR);
    return folders;
}

bool NativeLibrary::Open() {
    if (handle_ != nullptr) return true;
    // A name with a path in it would let the caller reach any file: only plain names are looked up.
    if (name_.empty() || name_.find('/') != std::string::npos) {
        Fail("'" + name_ + "' is not a library name");
        return false;
    }
    const std::string file = FileName(name_);
    std::string reasons;
    for (const auto& folder : SearchFolders()) {
        auto candidate = folder / file;
        std::error_code error;
        // Absent files are passed over silently; only a file that exists but does not load adds
        // its reason to the final message.
        if (!std::filesystem::is_regular_file(candidate, error)) continue;
        // RTLD_NOW resolves the library's undefined functions here, so a missing dependency fails
        // now rather than at a later call. RTLD_LOCAL keeps its symbols out of the lookups of
        // libraries loaded later.
        handle_ = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ != nullptr) {
            path_ = candidate;
            return true;
        }
        const char* why = dlerror();
        reasons += std::string("; ") + (why != nullptr ? why : candidate.string());
    }
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ != nullptr) {
        path_ = file;
        return true;
    }
    const char* why = dlerror();
    Fail("the native library " + file + " cannot be opened: " + (why != nullptr ? why : "not found") + reasons);
    return false;
}

bool NativeLibrary::Bind(std::initializer_list<Symbol> symbols) {
    if (!Open()) {
        for (const auto& symbol : symbols) *symbol.slot = nullptr;
        return false;
    }
    for (const auto& symbol : symbols) {
        dlerror();
        void* address = dlsym(handle_, symbol.name);
        if (address == nullptr) {
            // Slots filled earlier in this loop are cleared too, since Close below may unload the
            // code they point to.
            for (const auto& other : symbols) *other.slot = nullptr;
            // Built before Close, which empties path_.
            std::string reason = "the native library " + path_.string() + " has no entry point " + symbol.name;
            Close();
            Fail(std::move(reason));
            return false;
        }
        *symbol.slot = address;
    }
    // Forgetting the last logged reason lets the same failure be logged again if it returns after
    // a success.
    error_.clear();
    lastLogged_.clear();
    return true;
}

void NativeLibrary::Close() {
    if (handle_ != nullptr) dlclose(handle_);
    handle_ = nullptr;
    path_.clear();
}

void NativeLibrary::Fail(std::string reason) {
    error_ = std::move(reason);
    if (error_ != lastLogged_) {
        Log::Warning(error_);
        lastLogged_ = error_;
    }
}

}  // namespace engine
