/*
 * Decides each input's kind from the table of rows and hands the input to that row's read
 * function. A kind matched by the file name wins, among accepted kinds only; otherwise the content
 * decides, and a kind that is found but not accepted is an error that names it. A size or
 * dithering asked for any kind other than an image is refused before reading. Read copies the base
 * picture before the row fills it. A file is first offered to the streaming image reader, so that
 * a PNG or JPEG is never held whole.
 */
#include "Loader.h"

#include <unistd.h>

#include <algorithm>

#include "InputBytes.h"
#include "InputKinds.h"
#include "Message.h"

namespace {

// The kinds, in the order they are tried: the first that recognises an input takes it.
const InputRow* const Rows[] = {&PictureFileInput, &ImageInput, &TextInput};

bool Accepted(const LoadOptions& options, InputKind kind)
{
    // An empty accept list takes every kind.
    return options.accept.empty() || std::ranges::find(options.accept, kind) != options.accept.end();
}

std::string Named(const std::string& name, const LoadOptions& options)
{
    if (!options.label.empty()) return options.label;
    return name.empty() ? std::string("the input") : QuotedName(name);
}

const InputRow* RowByName(std::string_view name, const LoadOptions& options)
{
    for (const InputRow* row : Rows)
        if (row->byName && Accepted(options, row->kind) && row->byName(name)) return row;
    return nullptr;
}

const InputRow* RowByBytes(std::string_view bytes)
{
    // Acceptance is not checked here, so FromBytes can name what a refused input is.
    for (const InputRow* row : Rows)
        if (row->byBytes(bytes)) return row;
    return nullptr;
}

Loaded Failure(Loaded::Status status, std::string error, std::optional<InputKind> kind = std::nullopt)
{
    Loaded loaded;
    loaded.status = status;
    loaded.error = std::move(error);
    loaded.kind = kind;
    return loaded;
}

// "neither a picture file, an image nor mIRC text", "not mIRC text": the accepted kinds.
std::string NoneOf(const LoadOptions& options)
{
    std::vector<std::string_view> phrases;
    for (const InputRow* row : Rows)
        if (Accepted(options, row->kind)) phrases.push_back(row->phrase);
    // With the image and text kinds accepted, the result is "neither an image nor mIRC text".
    if (phrases.size() == 1) return "not " + std::string(phrases[0]);
    std::string text = "neither ";
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        if (i > 0) text += i + 1 == phrases.size() ? " nor " : ", ";
        text += phrases[i];
    }
    return text;
}

// Options that do not fit the kind are refused before anything is read.
std::optional<Loaded> Unfit(const InputRow& row, const std::string& name, const LoadOptions& options)
{
    // Only images take a size and dithering; any other kind given either one fails with
    // ImageOptionsUnused.
    if (row.kind == InputKind::Image || (!options.size && !options.dither)) return std::nullopt;
    return Failure(Loaded::ImageOptionsUnused,
                   "a size and dithering apply to images; " + Named(name, options) + " is " + std::string(row.phrase),
                   row.kind);
}

Loaded Read(const InputRow& row, std::string_view bytes, const std::string& name, const LoadOptions& options)
{
    Loaded loaded;
    loaded.kind = row.kind;
    if (options.base) loaded.picture = *options.base;
    row.read(bytes, name, Named(name, options), options, loaded);
    return loaded;
}

// Bytes already read: the kind from the content.
Loaded FromBytes(std::string_view bytes, const std::string& name, const LoadOptions& options)
{
    const InputRow* row = RowByBytes(bytes);
    if (!row) return Failure(Loaded::Failed, Named(name, options) + " is " + NoneOf(options));
    if (!Accepted(options, row->kind))
        return Failure(Loaded::Failed,
                       Named(name, options) + " is " + std::string(row->phrase) + ", " + NoneOf(options), row->kind);
    if (auto unfit = Unfit(*row, name, options)) return *unfit;
    return Read(*row, bytes, name, options);
}

}  // namespace

Loaded LoadBytes(std::string_view bytes, const std::string& name, const LoadOptions& options)
{
    const InputRow* row = RowByName(name, options);
    // The prefix is cut before the limit check, so a named input longer than the limit still loads
    // when its kind reads less than the limit.
    if (row && row->mostBytes) bytes = bytes.substr(0, row->mostBytes);
    if (bytes.size() > options.limit) return Failure(Loaded::Failed, TooLongMessage(options.limit));
    if (!row) return FromBytes(bytes, name, options);
    if (auto unfit = Unfit(*row, name, options)) return *unfit;
    return Read(*row, bytes, name, options);
}

Loaded LoadFile(const std::string& path, const LoadOptions& options)
{
    // A file named as a kind is one, whatever it holds, and is read only as far as that kind reads.
    if (const InputRow* row = RowByName(path, options)) {
        if (auto unfit = Unfit(*row, path, options)) return *unfit;
        const InputBytes in = ReadPath(path, options.limit, row->mostBytes);
        if (!in) return Failure(Loaded::Failed, in.error);
        return Read(*row, in.bytes, path, options);
    }
    // When the streaming reader takes the file, it is never read whole; otherwise the whole file
    // is read and its content decides the kind.
    if (Accepted(options, InputKind::Image)) {
        Loaded image;
        if (ReadImageFile(path, options, image)) return image;
    }
    const InputBytes in = ReadPath(path, options.limit);
    if (!in) return Failure(Loaded::Failed, in.error);
    return FromBytes(in.bytes, path, options);
}

Loaded LoadStandardInput(const LoadOptions& options)
{
    const std::string name = "standard input";
    // Standard input has no file name, so only its content decides its kind.
    const InputBytes in = ReadDescriptor(STDIN_FILENO, name, options.limit);
    if (!in) return Failure(Loaded::Failed, in.error);
    return FromBytes(in.bytes, name, options);
}

std::optional<InputKind> KindOfInput(std::string_view name, std::string_view bytes)
{
    // Default options accept every kind.
    const LoadOptions every;
    const InputRow* row = RowByName(name, every);
    if (!row) row = RowByBytes(bytes);
    return row ? std::optional(row->kind) : std::nullopt;
}

std::string_view KindPhrase(InputKind kind)
{
    for (const InputRow* row : Rows)
        if (row->kind == kind) return row->phrase;
    return {};
}
