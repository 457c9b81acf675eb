#include "NativeFile.h"

LoadResult LoadNativeFile(const std::string& fileName, Picture&)
{
    return {LoadResult::CannotOpen, "'" + fileName + "' could not be opened"};
}
