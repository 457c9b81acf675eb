// The functions of ImageFile.h without linking Qt: the image module (Qt's Gui
// library and the decoding) is loaded on the first call, so that a program that
// meets no image starts as fast as one without image support. The module is looked
// for beside the running program (the build tree's programs), in the library folder
// as seen from the installed program, and in the program's parent folder (the build
// tree's test and benchmark programs).
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>

#include "ImageModule.h"
#include "Message.h"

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
        const std::filesystem::path places[] = {folder, folder / KELIM_MODULE_FROM_BIN, folder.parent_path()};
        std::string path = (places[0] / ImageModuleFileName).string();
        for (const std::filesystem::path& place : places) {
            std::error_code ignored;
            if (std::filesystem::exists(place / ImageModuleFileName, ignored)) {
                path = (place / ImageModuleFileName).string();
                break;
            }
        }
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
            l.error = "image support could not be loaded: " + QuotedName(path) + " is not the matching image module";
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
