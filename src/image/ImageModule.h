#pragma once
// What the image module hands to the program that loads it.

#include "ImageFile.h"

struct ImageModuleApi {
    static constexpr int CurrentVersion = 2;
    int version;
    DecodedImage (*decodeFile)(const std::string& fileName);
    DecodedImage (*decodeBytes)(std::string_view bytes, const std::string& name);
    bool (*looksLikeImage)(std::string_view bytes);
};

inline constexpr const char* ImageModuleFileName = "kelim-image.so";
inline constexpr const char* ImageModuleEntryPoint = "kelim_image_module_api";
