// kelim-convert --to FORMAT [--fill TEXT] [--size WxH] [--dither] [--scale N] [--palette NAME] [-o OUTPUT] INPUT
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ClientPalettes.h"
#include "Formats.h"
#include "IrcLines.h"
#include "Loader.h"
#include "Message.h"
#include "SafeFile.h"
#include "mIRCReader.h"

namespace {

// The help text is this line, then HelpIntro, then the format lines from FormatHelp, then
// HelpOptions, in that order (see main); errors only point to --help.
constexpr const char* Usage =
    "Usage: kelim-convert --to FORMAT [--fill TEXT] [--size WxH] [--dither] [--scale N]\n"
    "                     [--palette NAME] [-o OUTPUT] INPUT\n";

constexpr const char* HelpIntro =
    "\n"
    "Reads a picture and writes it in another format. INPUT is a Kelim picture file\n"
    "(named *.kel, or starting as one does), an image (PNG, BMP, JPEG, GIF and the\n"
    "other formats the system reads, recognised by its content) or mIRC colour-code\n"
    "text (no control bytes but tab, line ends and the mIRC codes); anything else is\n"
    "an error. - reads standard input. An input over 256 MiB is refused.\n"
    "\n";

// The exit statuses stated here match main, Parse and Load: bad arguments, an unknown format, a
// misplaced --scale or --palette, ImageOptionsUnused and NoCellWidth give 2; a failed load, a
// refusal or a failed write gives 1.
constexpr const char* HelpOptions =
    "  --fill TEXT   the text of every cell for mirc and bbcode (default \"xx\";\n"
    "                --fill \"\" gives an empty fill); for mIRC text input, its\n"
    "                number of characters is the width of one cell\n"
    "  --size WxH    for an image: the picture's size in cells, each side 1 to 33\n"
    "                (default: the largest within 33x33 that keeps the image's shape)\n"
    "  --dither      for an image: spread each cell's colour error to the cells\n"
    "                after it\n"
    "  --scale N     pixels a cell side for png, from 1 to 64 (default 16)\n"
    "  --palette NAME\n"
    "                the colours of png and ansi as an IRC client shows them:\n"
    "                kelim (Kelim's own, the default), mirc, hexchat or irssi\n"
    "                (irssi and WeeChat on xterm's default colours)\n"
    "  -o OUTPUT     write to OUTPUT instead of standard output; an existing file\n"
    "                is replaced only once the whole output has been written; one\n"
    "                with other hard links, whose owner cannot be kept or whose\n"
    "                folder may not be written, and anything that is not a plain\n"
    "                file (/dev/stdout, a pipe, /proc/self/fd/N), is written into\n"
    "                instead, a plain file under an exclusive lock (flock)\n"
    "  -h, --help    show this help\n"
    "\n"
    "Warnings go to standard error and leave the exit status 0: mIRC text input cut\n"
    "to 33x33 cells, read as code page 437 (not UTF-8) or read as half blocks (two\n"
    "rows a line, whatever --fill says), what an image's decoder said about an image\n"
    "it still read, and mirc or mirc-half text with a line over 400 bytes, which IRC\n"
    "may cut (the text is written all the same).\n"
    "\n"
    "Exit status: 0 on success, 1 when the input cannot be read, a picture without\n"
    "cells is asked for as png, or the output cannot be written; 2 for bad arguments.\n";

// "  --to FORMAT   mirc       mIRC colour codes, one line per row", one line per format.
std::string FormatHelp()
{
    std::string text;
    bool first = true;
    for (const Format& format : Formats()) {
        std::string name(format.name);
        // Pads the name to at least 11 columns and always adds at least one space, so help texts
        // line up for names of up to 10 characters: "mirc" gets 7 spaces, and a 12-character name
        // gets just one.
        name.resize(std::max<std::size_t>(name.size() + 1, 11), ' ');
        // Only the first line carries the option name; later lines are indented 16 spaces, the
        // width of "  --to FORMAT   ".
        text += (first ? "  --to FORMAT   " : "                ") + name + std::string(format.help) + "\n";
        first = false;
    }
    return text;
}

// The optionals and haveFill exist so Parse can refuse an option given twice; fill needs its own
// flag because it has the default "xx" and may legitimately be set to "".
struct Options {
    std::string format;
    std::string fill = "xx";
    bool haveFill = false;
    std::optional<CellSize> size;
    bool dither = false;
    std::optional<std::string> output;
    std::optional<int> scale;
    std::optional<std::string> palette;
    std::string input;
    bool help = false;
};

// "WxH", each side 1 to 33.
std::optional<CellSize> ParseSize(std::string_view text)
{
    // Accepts only one or two digits, and 0 doubles as the refusal, so "0x5", "034x2" and "40x2"
    // are all rejected.
    const auto side = [](std::string_view digits) -> int {
        if (digits.empty() || digits.size() > 2) return 0;
        int value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') return 0;
            value = value * 10 + (c - '0');
        }
        return value <= Picture::MaxSide ? value : 0;
    };
    // Splits at the first x or X: "12X3" gives 12 by 3, while "3x4x5" fails because "4x5" is not
    // all digits.
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const int width = side(text.substr(0, x)), height = side(text.substr(x + 1));
    if (width == 0 || height == 0) return std::nullopt;
    return CellSize{width, height};
}

// The number of pixels a cell for --scale; 0 when the text is not one from 1 to 64.
int ParseScale(std::string_view text)
{
    // Two digits at most, so "064" is refused even though its value would be in range.
    if (text.empty() || text.size() > 2) return 0;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n >= PNGExporter::MinScale && n <= PNGExporter::MaxScale ? n : 0;
}

// "png and ansi": the formats that show colours, and so take --palette.
std::string ColouredFormatNames()
{
    // Builds one exporter per format only to test its type; the temporary unique_ptr lives until
    // the end of the full expression, so the cast reads a live object.
    std::vector<std::string_view> names;
    for (const Format& format : Formats())
        if (dynamic_cast<const ColouredExporter*>(format.Make().get())) names.push_back(format.name);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + std::string(names[i]);
    return text;
}

// Every error is one line on standard error under the program name; returning the status lets
// callers write return Fail(...).
int Fail(int status, const std::string& message)
{
    std::fprintf(stderr, "kelim-convert: %s\n", message.c_str());
    return status;
}

// Writes the text to standard output; 0, or 1 after the one error line.
int WriteStandardOutput(std::string_view text)
{
    // The flush is needed because a buffered write can fail only then, for example on a closed
    // pipe or a full disk; errno comes from whichever call failed.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        return Fail(1, std::string("standard output could not be written: ") + std::strerror(errno));
    return 0;
}

// An interrupted conversion removes the file it was writing, then ends as the signal would.
void EndBySignal(int number)
{
    // Restoring the default action and raising again makes the process end with the signal, so the
    // parent sees the real cause rather than an exit status.
    RemoveUnfinishedFile();
    ::signal(number, SIG_DFL);
    ::raise(number);
}

void RemoveUnfinishedFileOnSignals()
{
    for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        struct sigaction action{};
        // A signal the caller chose to ignore stays ignored.
        if (::sigaction(number, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) continue;
        action.sa_handler = EndBySignal;
        ::sigemptyset(&action.sa_mask);
        // No SA_RESETHAND is set; EndBySignal restores the default action itself before raising.
        action.sa_flags = 0;
        ::sigaction(number, &action, nullptr);
    }
}

// Fills options from the arguments; an error message when they are not usable.
std::optional<std::string> Parse(const std::vector<std::string_view>& args, Options& options)
{
    // A lone "-" is shorter than 2 characters and so counts as the input (standard input); after
    // "--" every argument is the input, even one starting with '-'.
    bool haveFormat = false, haveInput = false, optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (haveInput)
                return "more than one input file: " + QuotedName(options.input) + " and " + QuotedName(arg);
            options.input = arg;
            haveInput = true;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Help does not stop parsing, so a bad option next to --help is still an error; only the
        // checks for --to and an input are skipped (see below).
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            continue;
        }
        if (arg == "--dither") {
            if (options.dither) return "--dither is given more than once";
            options.dither = true;
            continue;
        }

        // "--to FORMAT" or "--to=FORMAT", likewise --fill; "-o OUTPUT".
        std::string_view name = arg;
        std::optional<std::string_view> value;
        // Only the "--name=value" form splits: "-o=x" keeps its whole text as the name and is
        // reported as an unknown option, as is "--dither=1".
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        if (name != "--to" && name != "--fill" && name != "--size" && name != "--scale" && name != "--palette" &&
            name != "-o")
            return "unknown option " + QuotedName(arg);
        // A separate value is the next argument whatever it looks like, so "--fill -x" gives the
        // fill "-x"; incrementing i keeps that value from also being read as the input.
        if (!value) {
            if (i + 1 == args.size()) return std::string(name) + " needs a value";
            value = args[++i];
        }

        if (name == "--to") {
            if (haveFormat) return "--to is given more than once";
            options.format = *value;
            haveFormat = true;
        } else if (name == "--fill") {
            if (options.haveFill) return "--fill is given more than once";
            options.fill = *value;
            options.haveFill = true;
        } else if (name == "--size") {
            if (options.size) return "--size is given more than once";
            options.size = ParseSize(*value);
            if (!options.size)
                return "--size takes WxH, each side from 1 to " + std::to_string(Picture::MaxSide) + ", not " +
                       QuotedName(*value);
        } else if (name == "--scale") {
            if (options.scale) return "--scale is given more than once";
            options.scale = ParseScale(*value);
            // ParseScale's 0 is its refusal; the scale is stored first only so a repeated --scale
            // is caught.
            if (*options.scale == 0)
                return "--scale takes a whole number from " + std::to_string(PNGExporter::MinScale) + " to " +
                       std::to_string(PNGExporter::MaxScale) + ", not '" + std::string(*value) + "'";
        } else if (name == "--palette") {
            if (options.palette) return "--palette is given more than once";
            // Checked here so main can dereference FindClientPalette's result without testing it
            // again.
            if (!FindClientPalette(*value))
                return "--palette takes " + ClientPaletteNames() + ", not " + QuotedName(*value);
            options.palette = std::string(*value);
        } else {
            if (options.output) return "-o is given more than once";
            if (value->empty()) return "-o needs a file name";
            options.output = std::string(*value);
        }
    }
    if (options.help) return std::nullopt;
    if (!haveFormat) return "--to FORMAT is required (" + FormatNames() + ")";
    if (!haveInput) return "no input file given";
    return std::nullopt;
}

// The picture from the input; exit status 1 or 2 and the message when there is none.
int Load(const Options& options, Loaded& loaded)
{
    LoadOptions load;
    // The fill's character count becomes the cell width for mIRC text; the cap keeps the count
    // within an int, and an empty fill gives 0.
    load.cellWidth = static_cast<int>(std::min<std::size_t>(TextCharacters(options.fill), 1 << 20));
    load.size = options.size;
    load.dither = options.dither;
    const bool standardInput = options.input == "-";
    // Only the exact text "-" means standard input; a file with that name has to be given another
    // way, for example as "./-".
    loaded = standardInput ? LoadStandardInput(load) : LoadFile(options.input, load);
    switch (loaded.status) {
    case Loaded::Ok:
        return 0;
    case Loaded::Failed:
        return Fail(1, loaded.error);
    case Loaded::ImageOptionsUnused:
        return Fail(2, "--size and --dither apply to images; " +
                           QuotedName(standardInput ? "standard input" : options.input) + " is " +
                           std::string(KindPhrase(*loaded.kind)));
    case Loaded::NoCellWidth:
        return Fail(2, "--fill must not be empty for mIRC text: its characters give the width of a cell");
    }
    // Reached only for a status outside the cases above; it is treated as a failed load.
    return Fail(1, loaded.error);
}

}  // namespace

int main(int argc, char** argv)
{
    // argv[0], the program name, is skipped.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    Options options;
    if (const auto error = Parse(args, options))
        return Fail(2, *error + "; see 'kelim-convert --help'");
    // Help wins over everything else given; the format and the input are not looked at.
    if (options.help) return WriteStandardOutput(std::string(Usage) + HelpIntro + FormatHelp() + HelpOptions);

    const Format* format = FindFormat(options.format);
    if (!format) return Fail(2, "unknown format " + QuotedName(options.format) + "; use " + FormatNames());
    // Argument checks that need the format all run before Load, so bad arguments are reported
    // without reading the input.
    if (options.scale && !format->scaled)
        return Fail(2, "--scale is only for png, not for " + options.format + "; see 'kelim-convert --help'");
    const std::unique_ptr<Exporter> exporter = format->Make();
    if (format->scaled) dynamic_cast<PNGExporter&>(*exporter).SetScale(options.scale.value_or(PNGExporter::DefaultScale));
    // The same type test as ColouredFormatNames decides which formats take --palette, so the help
    // text and this check agree.
    if (options.palette) {
        auto* coloured = dynamic_cast<ColouredExporter*>(exporter.get());
        if (!coloured)
            return Fail(2, "--palette is only for " + ColouredFormatNames() + ", not for " + options.format +
                               "; see 'kelim-convert --help'");
        coloured->SetClientPalette(*FindClientPalette(*options.palette));
    }

    Loaded loaded;
    if (const int status = Load(options, loaded); status != 0) return status;
    // Loader notes are warnings only and leave the exit status 0.
    for (const std::string& note : loaded.notes) std::fprintf(stderr, "kelim-convert: warning: %s\n", note.c_str());
    const Picture& picture = loaded.picture;

    exporter->SetData(picture.m_cells, picture.Width(), picture.Height());
    // A non-empty refusal, such as png for a picture without cells, ends with status 1 before
    // anything is written.
    if (const std::string why = exporter->Refusal(); !why.empty())
        return Fail(1, QuotedName(options.input) + ": " + why);
    const std::string content = format->Produce(*exporter, options.fill);
    // The long-line check is made only for the two mIRC text formats, and the text is written
    // anyway.
    if (format->name == "mirc" || format->name == "mirc-half")
        if (const std::string warning = LongLineWarning(content); !warning.empty())
            std::fprintf(stderr, "kelim-convert: warning: %s\n", warning.c_str());

    if (options.output) {
        // Handlers are installed only when writing a file, just before writing starts, so an
        // earlier interrupt ends the program the default way.
        RemoveUnfinishedFileOnSignals();
        std::string reason;
        if (!WriteFileSafely(*options.output, content, &reason))
            return Fail(1, QuotedName(*options.output) + (reason == NotWritable ? " " : " could not be written: ") + reason);
        return 0;
    }
    return WriteStandardOutput(content);
}
