// The entry point of the image module: the decoding functions, for programs that
// load image support only when they meet an image (see ImageLoader.cpp).
#include "ImageFile.h"
#include "ImageModule.h"

extern "C" __attribute__((visibility("default"))) const ImageModuleApi* kelim_image_module_api()
{
    static const ImageModuleApi api{ImageModuleApi::CurrentVersion, &DecodeImageFile, &DecodeImageBytes,
                                    &LooksLikeImage};
    return &api;
}
