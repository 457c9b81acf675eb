// The functions of ImageFile.h without linking Qt: the image module (Qt's Gui
// library and the decoding) is loaded on the first call, from the folder of the
// running program or else its parent (where the build puts it for the test and
// benchmark programs), so that a program that meets no image starts as fast as
// one without image support.
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>

#include "ImageModule.h"

namespace {

struct Loaded {
    const ImageModuleApi* api = nullptr;
    std::string error;
};

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

const Loaded& Module()
{
    static const Loaded loaded = [] {
        Loaded l;
        const std::filesystem::path folder = ProgramFolder();
        std::string path = (folder / ImageModuleFileName).string();
        std::error_code ignored;
        if (!std::filesystem::exists(path, ignored)) path = (folder.parent_path() / ImageModuleFileName).string();
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* reason = dlerror();
            l.error = std::string("image support could not be loaded: ") + (reason ? reason : path);
            return l;
        }
        // The module stays loaded: decoded images point into its memory.
        using Entry = const ImageModuleApi* (*)();
        const auto entry = reinterpret_cast<Entry>(dlsym(handle, ImageModuleEntryPoint));
        const ImageModuleApi* api = entry ? entry() : nullptr;
        if (api == nullptr || api->version != ImageModuleApi::CurrentVersion) {
            l.error = "image support could not be loaded: '" + path + "' is not the matching image module";
            return l;
        }
        l.api = api;
        return l;
    }();
    return loaded;
}

DecodedImage Failed()
{
    DecodedImage out;
    out.error = Module().error;
    return out;
}

}  // namespace

DecodedImage DecodeImageFile(const std::string& fileName)
{
    return Module().api ? Module().api->decodeFile(fileName) : Failed();
}

DecodedImage DecodeImageBytes(std::string_view bytes, const std::string& name)
{
    return Module().api ? Module().api->decodeBytes(bytes, name) : Failed();
}

bool LooksLikeImage(std::string_view bytes)
{
    return Module().api && Module().api->looksLikeImage(bytes);
}
