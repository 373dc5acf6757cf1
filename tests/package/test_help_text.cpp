// `--help` and the manual page against what the program accepts: every
// option the parser declares, and the two start-up switches, is named in
// both; each option either names is one the parser takes.
#include "app/command_line.h"
#include "app/start_switches.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace quorv {
namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using Names = std::set<std::string>;

std::string Spelled(const std::string& name)
{
    return (name.size() == 1 ? "-" : "--") + name;
}

// The names of every QCommandLineOption the parser declares, as typed:
// "--png", "-h". Read from its source so an option added there without
// help is caught here.
Names ParserOptions()
{
    const std::string source = ReadText(QUORV_SOURCE_DIR "/app/command_line.cpp");
    const std::regex declaration(R"(QCommandLineOption\s+\w+\s*\(([^;]*)\);)");
    const std::regex literal(R"re(QStringLiteral\("([^"]+)"\))re");
    Names names;
    for (auto d = std::sregex_iterator(source.begin(), source.end(), declaration); d != std::sregex_iterator(); ++d) {
        // The names are the first argument: a literal, or a list of them.
        std::string args = (*d)[1].str();
        if (args.rfind("QStringList{", 0) == 0)
            args = args.substr(0, args.find('}'));
        else
            args = args.substr(0, args.find(')') + 1);
        for (auto l = std::sregex_iterator(args.begin(), args.end(), literal); l != std::sregex_iterator(); ++l)
            names.insert(Spelled((*l)[1].str()));
    }
    return names;
}

// Options at the start of the help's option lines: "  -h, --help   this text".
Names HelpOptions(const std::string& help)
{
    const std::regex line(R"(^  (-[^ ,]+(?:, -[^ ,]+)*) )");
    const std::regex option(R"(-{1,2}[A-Za-z][A-Za-z-]*)");
    Names names;
    std::istringstream in(help);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (!std::regex_search(text, m, line))
            continue;
        const std::string head = m[1].str();
        for (auto o = std::sregex_iterator(head.begin(), head.end(), option); o != std::sregex_iterator(); ++o)
            names.insert(o->str());
    }
    return names;
}

// Options in the tags of the manual page's OPTIONS section (the line after
// each .TP), with roff's escaped dashes undone.
Names ManualOptions(const std::string& page)
{
    const std::regex option(R"(-{1,2}[A-Za-z][A-Za-z-]*)");
    Names names;
    std::istringstream in(page);
    bool inOptions = false, tag = false;
    for (std::string text; std::getline(in, text);) {
        if (text.rfind(".SH", 0) == 0)
            inOptions = text == ".SH OPTIONS";
        if (!inOptions)
            continue;
        if (tag) {
            std::string plain;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text.compare(i, 2, "\\-") == 0) {
                    plain += '-';
                    ++i;
                } else {
                    plain += text[i];
                }
            }
            const std::string words = plain.substr(plain.find(' ') + 1);  // after the macro
            for (auto o = std::sregex_iterator(words.begin(), words.end(), option); o != std::sregex_iterator(); ++o)
                names.insert(o->str());
        }
        tag = text == ".TP";
    }
    return names;
}

bool ParserTakes(const std::string& option)
{
    // An unknown option is the one error that names it as unknown.
    const ParsedCommandLine parsed = ParseCommandLine({option});
    return parsed.error.find("nknown option") == std::string::npos;
}

bool IsStartSwitch(const std::string& option)
{
    return ParseStartSwitches({QString::fromStdString(option)}).automationStart();
}

const Names kStartSwitches = {"-Embedding", "-Automation"};

TEST(HelpText, ParserSourceYieldsOptionsItTakes)
{
    // Guards the source reading below: it finds options, and real ones.
    const Names parser = ParserOptions();
    ASSERT_TRUE(parser.count("--png") && parser.count("--help") && parser.count("-h"));
    for (const std::string& option : parser)
        EXPECT_TRUE(ParserTakes(option)) << option;
    EXPECT_FALSE(ParserTakes("--no-such-option"));
}

TEST(HelpText, HelpAndManualNameEveryOptionAndOnlyThose)
{
    Names accepted = ParserOptions();
    accepted.insert(kStartSwitches.begin(), kStartSwitches.end());
    const struct {
        const char* where;
        Names named;
    } texts[] = {
        {"--help", HelpOptions(UsageText())},
        {"quorv.1", ManualOptions(ReadText(QUORV_SOURCE_DIR "/man/quorv.1"))},
    };
    for (const auto& [where, named] : texts) {
        SCOPED_TRACE(where);
        for (const std::string& option : accepted)
            EXPECT_TRUE(named.count(option)) << option << " is not explained";
        for (const std::string& option : named)
            EXPECT_TRUE(ParserTakes(option) || IsStartSwitch(option)) << option << " is not an option";
    }
}

TEST(HelpText, StartSwitchesAreTheOnesTheStartUpTakes)
{
    for (const std::string& option : kStartSwitches)
        EXPECT_TRUE(IsStartSwitch(option)) << option;
}

TEST(HelpText, ManualExamplesUseOnlyRealOptions)
{
    // Options in example command lines (".nf" blocks) must exist too.
    const std::string page = std::regex_replace(ReadText(QUORV_SOURCE_DIR "/man/quorv.1"), std::regex(R"(\\-)"), "-");
    const std::regex option(R"((?:^|[ (])--([a-z][a-z-]*))");
    int seen = 0;
    for (auto o = std::sregex_iterator(page.begin(), page.end(), option); o != std::sregex_iterator(); ++o, ++seen) {
        const std::string name = "--" + (*o)[1].str();
        EXPECT_TRUE(ParserTakes(name)) << name;
    }
    EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace quorv
