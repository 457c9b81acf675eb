// kelim-convert --to FORMAT [--fill TEXT] [-o OUTPUT] INPUT.kel
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Formats.h"
#include "NativeFile.h"
#include "SafeFile.h"

namespace {

constexpr const char* Usage = "Usage: kelim-convert --to FORMAT [--fill TEXT] [-o OUTPUT] INPUT.kel\n";

constexpr const char* HelpIntro =
    "\n"
    "Reads a Kelim picture file and writes it in another format.\n"
    "\n";

constexpr const char* HelpOptions =
    "  --fill TEXT   the text of every cell for mirc and bbcode (default \"xx\";\n"
    "                --fill \"\" gives an empty fill)\n"
    "  -o OUTPUT     write to OUTPUT instead of standard output; an existing file\n"
    "                is replaced only once the whole output has been written\n"
    "  -h, --help    show this help\n"
    "\n"
    "Exit status: 0 on success, 1 when the input cannot be read or the output\n"
    "cannot be written, 2 for bad arguments.\n";

// "  --to FORMAT   mirc       mIRC colour codes, one line per row", one line per format.
std::string FormatHelp()
{
    std::string text;
    bool first = true;
    for (const Format& format : Formats()) {
        std::string name(format.name);
        name.resize(std::max<std::size_t>(name.size() + 1, 11), ' ');
        text += (first ? "  --to FORMAT   " : "                ") + name + std::string(format.help) + "\n";
        first = false;
    }
    return text;
}

struct Options {
    std::string format;
    std::string fill = "xx";
    std::optional<std::string> output;
    std::string input;
    bool help = false;
};

int Fail(int status, const std::string& message)
{
    std::fprintf(stderr, "kelim-convert: %s\n", message.c_str());
    return status;
}

// Fills options from the arguments; an error message when they are not usable.
std::optional<std::string> Parse(const std::vector<std::string_view>& args, Options& options)
{
    bool haveFormat = false, haveFill = false, haveInput = false, optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (haveInput)
                return "more than one input file: '" + options.input + "' and '" + std::string(arg) + "'";
            options.input = arg;
            haveInput = true;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            continue;
        }

        // "--to FORMAT" or "--to=FORMAT", likewise --fill; "-o OUTPUT".
        std::string_view name = arg;
        std::optional<std::string_view> value;
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        if (name != "--to" && name != "--fill" && name != "-o")
            return "unknown option '" + std::string(arg) + "'";
        if (!value) {
            if (i + 1 == args.size()) return std::string(name) + " needs a value";
            value = args[++i];
        }

        if (name == "--to") {
            if (haveFormat) return "--to is given more than once";
            options.format = *value;
            haveFormat = true;
        } else if (name == "--fill") {
            if (haveFill) return "--fill is given more than once";
            options.fill = *value;
            haveFill = true;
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

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    Options options;
    if (const auto error = Parse(args, options))
        return Fail(2, *error + "; see 'kelim-convert --help'");
    if (options.help) {
        std::fputs(Usage, stdout);
        std::fputs(HelpIntro, stdout);
        std::fputs(FormatHelp().c_str(), stdout);
        std::fputs(HelpOptions, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    const Format* format = FindFormat(options.format);
    if (!format) return Fail(2, "unknown format '" + options.format + "'; use " + FormatNames());
    const std::unique_ptr<Exporter> exporter = format->Make();

    Picture picture;
    if (const LoadResult loaded = LoadNativeFile(options.input, picture); !loaded)
        return Fail(1, loaded.message);

    exporter->SetData(picture.m_cells, picture.Width(), picture.Height());
    const std::string content = format->Produce(*exporter, options.fill);

    if (options.output) {
        std::string reason;
        if (!WriteFileSafely(*options.output, content, &reason))
            return Fail(1, "'" + *options.output + "' could not be written: " + reason);
        return 0;
    }
    if (std::fwrite(content.data(), 1, content.size(), stdout) != content.size() || std::fflush(stdout) != 0)
        return Fail(1, std::string("standard output could not be written: ") + std::strerror(errno));
    return 0;
}
