// Finding and loading the drawing module beside the running program.
#include "cli/Drawing.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

namespace lindar {
namespace {

// The folders the module may be in: the program's own (the build tree), then its installed place relative
// to the program. Empty when the program's path cannot be read.
std::vector<std::string> ProgramFolders() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return {};
    std::string folder(path, static_cast<std::size_t>(length));
    folder.erase(folder.rfind('/') + 1);
    return {folder, folder + LINDAR_DRAWING_DIR};
}

// The module from the first of the folders (each ending in '/') that holds its file.
const DrawingModule* LoadDrawingModuleFrom(const std::vector<std::string>& folders, std::ostream& err) {
    std::string path;
    for (const std::string& folder : folders) {
        const std::string candidate = folder + kDrawingModuleFile;
        if (::access(candidate.c_str(), F_OK) == 0) {
            path = candidate;
            break;
        }
    }
    if (path.empty()) {
        err << "lindar-run: joonistamiseks vajalikku faili " << kDrawingModuleFile;
        if (folders.empty()) err << " ei leitud: programmi enda asukohta ei õnnestunud lugeda";
        for (std::size_t i = 0; i < folders.size(); ++i) err << (i == 0 ? " ei ole kaustas " : " ega ") << folders[i];
        err << '\n';
        return nullptr;
    }
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        err << "lindar-run: joonistusmoodulit " << path << " ei saa laadida: " << (reason ? reason : "tundmatu viga")
            << '\n';
        return nullptr;
    }
    using Entry = const DrawingModule* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kDrawingModuleEntry));
    const DrawingModule* module = entry != nullptr ? entry() : nullptr;
    if (module == nullptr) {
        err << "lindar-run: " << path << " ei ole selle lindar-runi joonistusmoodul\n";
        ::dlclose(handle);
        return nullptr;
    }
    return module;  // the handle stays open for the rest of the process
}

}  // namespace

const DrawingModule* LoadDrawingModule(std::ostream& err) {
    // Loaded once; only the main thread draws.
    static const DrawingModule* loaded = nullptr;
    if (loaded == nullptr) loaded = LoadDrawingModuleFrom(ProgramFolders(), err);
    return loaded;
}

}  // namespace lindar
