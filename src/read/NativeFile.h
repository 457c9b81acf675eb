#pragma once
// Reading the native .kel file into a picture.

#include <string>
#include <string_view>

#include "NativeLayout.h"
#include "Picture.h"

// Why a file declaring width x height cells is refused: "'NAME' is 40 × 12 cells; ...".
std::string TooLargeMessage(const std::string& fileName, unsigned width, unsigned height);

struct LoadResult {
    enum Status { Ok, CannotOpen, CannotRead, TooLarge };
    Status status = Ok;
    std::string message;  // one line naming the file and the cause; empty on success
    explicit operator bool() const { return status == Ok; }
};

// Fills the picture's width, height and the cells of the new area from the file.
// Changes nothing when the file cannot be opened or read or declares more than 33 x 33 cells.
LoadResult LoadNativeFile(const std::string& fileName, Picture& picture);

// The same rules on bytes already in memory; fileName only names them in the message.
LoadResult LoadNativeBytes(std::string_view bytes, const std::string& fileName, Picture& picture);
