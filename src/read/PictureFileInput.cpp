// The program's own picture file: by its name (*.kel) or its magic; only its header and
// cells are read.
#include "InputKinds.h"
#include "NativeFile.h"

namespace {

bool Named(std::string_view name) { return name.ends_with(".kel"); }

bool Recognised(std::string_view bytes) { return bytes.starts_with(NativeMagic); }

void Read(std::string_view bytes, const std::string& name, const std::string&, const LoadOptions&, Loaded& loaded)
{
    const LoadResult result = LoadNativeBytes(bytes, name, loaded.picture);
    if (!result) {
        loaded.status = Loaded::Failed;
        loaded.error = result.message;
    }
}

}  // namespace

const InputRow PictureFileInput{InputKind::PictureFile, "a picture file", Named, Recognised,
                                NativeHeaderSize + Picture::CellCount, Read};
