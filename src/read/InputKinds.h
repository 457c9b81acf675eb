#pragma once
// The table of input kinds behind the loader: one row a kind, each in a file of its own
// (PictureFileInput.cpp, ImageInput.cpp, TextInput.cpp). A new kind is one more file and
// one more row in Loader.cpp.

#include <cstddef>
#include <string>
#include <string_view>

#include "Loader.h"

struct InputRow {
    InputKind kind;
    std::string_view phrase;                 // "an image": what messages call it
    bool (*byName)(std::string_view name);   // recognised by the name alone; null: never
    bool (*byBytes)(std::string_view bytes);  // recognised by the content
    std::size_t mostBytes;                   // a file named for this kind is read this far; 0: all of it
    // Fills loaded.picture (or loaded.image), its notes, or its status and error. name is the
    // input's own name, named how messages give it.
    void (*read)(std::string_view bytes, const std::string& name, const std::string& named,
                 const LoadOptions& options, Loaded& loaded);
};

extern const InputRow PictureFileInput;
extern const InputRow ImageInput;
extern const InputRow TextInput;

// A PNG or JPEG file read as it is decoded, never held whole (not with keepImage, nor past
// the input limit); false when the file is no such image, and nothing is filled.
bool ReadImageFile(const std::string& path, const LoadOptions& options, Loaded& loaded);
