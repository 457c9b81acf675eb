// An image, told by its signature and decoded through DecodeImageBytes (Qt, linked directly
// or loaded on first use), then turned into cells.
#include "ImageCells.h"
#include "ImageFile.h"
#include "ImageSignature.h"
#include "InputKinds.h"

namespace {

void Read(std::string_view bytes, const std::string& name, const std::string&, const LoadOptions& options,
          Loaded& loaded)
{
    DecodedImage image = DecodeImageBytes(bytes, name);
    if (!image) {
        loaded.status = Loaded::Failed;
        loaded.error = image.error;
        return;
    }
    if (options.keepImage) {
        loaded.image = std::move(image);
        return;
    }
    const CellSize size = options.size ? *options.size : DefaultCellSize(image.width, image.height);
    loaded.picture.SetSize(static_cast<unsigned>(size.width), static_cast<unsigned>(size.height));
    loaded.picture.m_cells = ImageToCells(image.rgba.get(), image.width, image.height, image.stride, size.width,
                                          size.height, options.dither);
}

}  // namespace

const InputRow ImageInput{InputKind::Image, "an image", nullptr, HasImageSignature, 0, Read};
